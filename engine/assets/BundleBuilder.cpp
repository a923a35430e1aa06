// The builder reads and checks everything into memory first, so a bad source leaves the
// output folder as it was.
#include "engine/assets/BundleBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Record.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/JsonDepth.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Turns a source folder and its bundle map into bundle files, a manifest bundle and two text
// lists. Build reads the map, notes which bundle holds each source, makes the entries while
// gathering direct dependencies, then works out the full dependency lists, and only after that
// serializes and writes. Helpers report a bad source by throwing Failure, which Build catches and
// returns as text, so nothing thrown before the write loop touches the output. Bundles sit in a
// map sorted by name, which fixes the order of the lists from run to run.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Filled in stages: ReadMap sets the name, assets and explicit_deps, Build adds entries and
// direct, and OrderDependencies derives all from the direct lists of every bundle.
struct SourceBundle {
  std::string name;
  std::vector<std::string> assets;    // source paths, as listed
  std::vector<std::string> explicit_deps;
  std::vector<std::string> direct;    // explicit, then found in the sources
  std::vector<std::string> all;
  std::vector<BundleFormat::Input> entries;
};

// An empty file gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path.string());
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Writes a sibling ".tmp" file and renames it over the target, so a failed write throws before the
// old file is replaced.
void WriteAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  fs::path tmp = path;
  tmp += ".tmp";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so that a write error shows in the stream state tested next.
    out.flush();
    if (!out) throw Failure("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
}

// Spaces and line breaks are refused because the list files separate their fields with one space
// and end each record with a newline.
void CheckName(const std::string& name, const char* what) {
  if (!Resources::IsSafeRelativePath(name) || name.find(' ') != std::string::npos ||
      name.find('\n') != std::string::npos || name.find('\r') != std::string::npos) {
    throw Failure(std::string(what) + " '" + name +
                  "' must be a relative path without spaces, '.' or '..' segments");
  }
}

// An empty list is accepted; where only prefixes the error text.
std::vector<std::string> NameList(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array()) throw Failure(where + " must be a list of names");
  std::vector<std::string> out;
  for (const auto& v : value) {
    if (!v.is_string()) throw Failure(where + " must be a list of names");
    out.push_back(v.get<std::string>());
  }
  return out;
}

// Accepts two shapes per bundle: a plain list of files, or an object with "assets" and
// "dependencies", either of which may be left out. Whether the files and the named bundles exist
// is checked later, in Build.
std::map<std::string, SourceBundle> ReadMap(const fs::path& src) {
  const fs::path map_path = src / BundleBuilder::kMapFile;
  if (!fs::is_regular_file(map_path)) throw Failure("no bundle map " + map_path.string());
  nlohmann::json doc = ParseJsonOrDiscard(AsText(ReadFile(map_path)));
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_object()) {
    throw Failure(std::string(BundleBuilder::kMapFile) + ": expected {\"bundles\": {name: [files]}}");
  }
  // Unknown keys are errors, so a misspelt one cannot be silently ignored.
  for (const auto& [k, v] : doc.items()) {
    if (k != "bundles") throw Failure(std::string(BundleBuilder::kMapFile) + ": unknown key \"" + k + "\"");
  }
  std::map<std::string, SourceBundle> bundles;
  for (const auto& [name, spec] : doc["bundles"].items()) {
    CheckName(name, "bundle name");
    // Build writes the manifest under this name in the same folder, so the two would claim one
    // output path.
    if (name == AssetBundleManifest::kBundleName) {
      throw Failure("bundle name 'AssetBundle' is reserved for the manifest");
    }
    SourceBundle b;
    b.name = name;
    const std::string where = "bundle '" + name + "'";
    if (spec.is_array()) {
      b.assets = NameList(spec, where);
    } else if (spec.is_object()) {
      for (const auto& [k, v] : spec.items()) {
        if (k == "assets") {
          b.assets = NameList(v, where + " assets");
        } else if (k == "dependencies") {
          b.explicit_deps = NameList(v, where + " dependencies");
        } else {
          throw Failure(where + ": unknown key \"" + k + "\"");
        }
      }
    } else {
      throw Failure(where + " must be a list of files or {\"assets\": [...], \"dependencies\": [...]}");
    }
    bundles.emplace(name, std::move(b));
  }
  // A bundle file cannot also be the folder of another bundle.
  for (const auto& [name, b] : bundles) {
    // Names sharing a prefix follow it directly in sorted order, so the scan stops at the first
    // one without it. For "ui", the name "ui-old" passes because '-' follows the prefix, while
    // "ui/icons" throws.
    for (auto it = bundles.upper_bound(name); it != bundles.end() && it->first.starts_with(name); ++it) {
      if (it->first.size() > name.size() && it->first[name.size()] == '/') {
        throw Failure("bundle '" + name + "' would be the folder of bundle '" + it->first + "'");
      }
    }
  }
  return bundles;
}

// A path relative to a source's folder, as a path from SRC_DIR; it must stay inside.
std::string Beside(const std::string& source, const std::string& relative) {
  // Resolved on the text alone, without the disk: "ui/a.mat" with "../tex/b.png" gives
  // "tex/b.png", and with "../../b.png" gives "../b.png", which is refused. The normalized form is
  // what MakeEntry looks up among the listed paths.
  fs::path joined = (fs::path(source).parent_path() / relative).lexically_normal();
  std::string out = joined.generic_string();
  if (relative.empty() || joined.is_absolute() || out.empty() || out.starts_with("..")) {
    throw Failure("'" + relative + "' named by " + source + " lies outside the source folder");
  }
  return out;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Turns one source into its bundle entry; adds found dependencies and atlas records.
BundleFormat::Input MakeEntry(const fs::path& src, const std::string& asset, const std::string& bundle,
                              const std::map<std::string, std::string>& bundle_of,
                              std::vector<std::string>& found_deps,
                              std::vector<std::string>& atlas_records) {
  BundleFormat::Input in;
  in.name = FileName(asset);
  in.kind = AssetDecoder::KindOfFileName(in.name);
  std::vector<uint8_t> bytes = ReadFile(src / asset);
  const std::string where = asset + ": ";
  std::string error;
  switch (in.kind) {
    case BundleEntryKind::Texture: {
      int w = 0, h = 0;
      std::vector<uint8_t> rgba;
      // Decoded only to prove that the picture reads; the entry keeps the PNG bytes and the pixels
      // are dropped.
      error = PngCodec::Decode(bytes, w, h, rgba);
      if (!error.empty()) throw Failure(where + error);
      in.data = std::move(bytes);
      break;
    }
    case BundleEntryKind::SpriteAtlas: {
      nlohmann::json doc = ParseJsonOrDiscard(AsText(bytes));
      if (doc.is_discarded() || !doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string()) {
        throw Failure(where + "an atlas description needs a \"texture\" png file");
      }
      // The picture is read straight from the source folder and packed into the atlas entry, so it
      // need not be listed in the map.
      std::vector<uint8_t> png = ReadFile(src / Beside(asset, doc["texture"].get<std::string>()));
      auto atlas = AssetDecoder::DecodeAtlas(AssetDecoder::StripExtension(asset), AsText(bytes), png, error);
      if (!atlas) throw Failure(where + error);
      for (const auto* sprite : atlas->GetSprites()) {
        // Sprite "ok" of "ui/icons.spriteatlas" is recorded as "ui/icons ok.png".
        atlas_records.push_back(AssetDecoder::StripExtension(asset) + " " + sprite->name() + ".png");
      }
      in.data = AssetDecoder::PackAtlas(AsText(bytes), png);
      break;
    }
    case BundleEntryKind::Material: {
      nlohmann::json doc = ParseJsonOrDiscard(AsText(bytes));
      if (doc.is_object() && doc.contains("textures") && doc["textures"].is_object()) {
        for (auto& [prop, value] : doc["textures"].items()) {
          if (!value.is_string()) continue;  // the decoder below names the fault
          const std::string tex = Beside(asset, value.get<std::string>());
          auto holder = bundle_of.find(tex);
          // The texture must be listed in some bundle, since the material will hold only its name
          // and not its pixels.
          if (holder == bundle_of.end() || AssetDecoder::KindOfFileName(tex) != BundleEntryKind::Texture) {
            throw Failure(where + "texture '" + tex + "' of " + prop + " is no png listed in any bundle");
          }
          // A texture in the material's own bundle adds nothing, as a bundle depending on itself
          // would count as a cycle. Repeats are allowed here; Build drops them.
          if (holder->second != bundle) found_deps.push_back(holder->second);
          // value refers into doc, so this changes the JSON dumped below: "../tex/b.png" is stored
          // as "b.png".
          value = FileName(tex);  // entries are found by file name at load time
        }
      }
      in.data.clear();
      if (!doc.is_discarded()) {
        std::string text = doc.dump(1) + "\n";
        in.data.assign(text.begin(), text.end());
      } else {
        // Text that does not parse goes to the decoder unchanged, which then reports the error.
        in.data = bytes;
      }
      // Answers every texture name during the check, as the real textures are not loaded here. The
      // decoder sees the rewritten text, the same bytes that get packed.
      Texture2D stand_in(1, 1);
      auto checked = AssetDecoder::Decode(in.kind, AssetType::Material, "check", in.data,
                                          [&stand_in](std::string_view) { return &stand_in; }, error);
      if (!checked) throw Failure(where + error);
      break;
    }
    case BundleEntryKind::ScriptableObject: {
      SceneAssets::LenientScope lenient;
      auto checked = AssetDecoder::Decode(in.kind, AssetType::Any, "check", bytes, nullptr, error);
      if (!checked) throw Failure(where + error);
      // The type's writer hook brings the record up to date before it is packed.
      const auto* data = static_cast<const ScriptableObject*>(checked.get());
      const ScriptableObject::Hooks* hooks = ScriptableObject::FindType(data->typeName());
      // Without a hook the source bytes are packed untouched. With one, the hook edits "record" in
      // place and the whole document is written out again.
      if (hooks != nullptr && hooks->beforeSerialize) {
        nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end());
        hooks->beforeSerialize(doc["record"]);
        const std::string text = doc.dump(1) + "\n";
        in.data.assign(text.begin(), text.end());
      } else {
        in.data = std::move(bytes);
      }
      break;
    }
    case BundleEntryKind::Template:
    case BundleEntryKind::AnimationClip:
    case BundleEntryKind::AnimatorController:
    case BundleEntryKind::Timeline: {
      // Decoded only as a check, with no texture resolver; the source bytes themselves are packed.
      auto checked = AssetDecoder::Decode(in.kind, AssetType::Any, "check", bytes, nullptr, error);
      if (!checked) throw Failure(where + error);
      in.data = std::move(bytes);
      break;
    }
    default:
      // The remaining kinds are stored as read, without a decoding check.
      in.data = std::move(bytes);
      break;
  }
  return in;
}

// Every bundle's dependencies, direct and indirect, depth first in declared order; a cycle
// is an error.
void OrderDependencies(std::map<std::string, SourceBundle>& bundles) {
  for (auto& entry : bundles) {
    const std::string& name = entry.first;
    SourceBundle& b = entry.second;  // a plain reference: lambdas may capture it
    // path is the chain from the starting bundle to the current one, while seen holds what is
    // already listed. If a needs b and c, and b needs c, then a gets b, c, with c listed once.
    std::vector<std::string> path{name};
    std::set<std::string> seen;
    std::function<void(const SourceBundle&)> visit = [&](const SourceBundle& from) {
      for (const std::string& dep : from.direct) {
        // Tested before seen, because a bundle on the chain other than the start is already in
        // seen and would be skipped as a repeat. If a and b need each other, the message ends "a
        // -> b -> a".
        for (const std::string& p : path) {
          if (p == dep) {
            std::string cycle;
            for (const std::string& q : path) cycle += q + " -> ";
            throw Failure("dependency cycle: " + cycle + dep);
          }
        }
        if (!seen.insert(dep).second) continue;
        b.all.push_back(dep);
        path.push_back(dep);
        // The name is known to exist: Build has checked the explicit dependencies, and found ones
        // come from bundles that list a texture.
        visit(bundles.at(dep));
        path.pop_back();
      }
    };
    visit(b);
  }
}

void Append(std::vector<uint8_t>& out, const std::string& line) {
  out.insert(out.end(), line.begin(), line.end());
  out.push_back('\n');
}

}  // namespace

// Returns an empty string on success and the error text otherwise. report may be null and is
// filled only on success.
std::string BundleBuilder::Build(const std::string& src_dir, const std::string& out_dir, Report* report) {
  try {
    const fs::path src(src_dir), out(out_dir);
    std::map<std::string, SourceBundle> bundles = ReadMap(src);

    std::map<std::string, std::string> bundle_of;   // source path -> bundle
    std::map<std::string, std::string> asset_name;  // asset name -> source path
    // This pass must cover every bundle before any entry is made, since a material may name a
    // texture held by a bundle later in the order.
    for (const auto& [name, b] : bundles) {
      for (const std::string& asset : b.assets) {
        CheckName(asset, "asset path");
        if (!fs::is_regular_file(src / asset)) throw Failure("bundle '" + name + "' lists missing file " + asset);
        // Also catches one bundle listing the same file twice.
        if (!bundle_of.emplace(asset, name).second) {
          throw Failure(asset + " is listed in bundles '" + bundle_of[asset] + "' and '" + name + "'");
        }
        // The asset name is the path without its extension, so "ui/a.png" and "ui/a.mat" clash
        // even across bundles.
        const std::string key = AssetDecoder::StripExtension(asset);
        auto [it, fresh] = asset_name.emplace(key, asset);
        if (!fresh) throw Failure("assets " + it->second + " and " + asset + " share the asset name '" + key + "'");
      }
      for (const std::string& dep : b.explicit_deps) {
        if (!bundles.count(dep)) throw Failure("bundle '" + name + "' depends on unknown bundle '" + dep + "'");
        if (dep == name) throw Failure("bundle '" + name + "' depends on itself");
      }
    }

    std::vector<std::string> atlas_records;
    size_t asset_count = 0;
    for (auto& [name, b] : bundles) {
      std::vector<std::string> found;
      for (const std::string& asset : b.assets) {
        b.entries.push_back(MakeEntry(src, asset, name, bundle_of, found, atlas_records));
        ++asset_count;
      }
      // Explicit dependencies come first, then found ones, each kept once at its first place:
      // explicit x with found y, x, y gives x, y.
      for (const std::string& dep : b.explicit_deps) {
        if (std::find(b.direct.begin(), b.direct.end(), dep) == b.direct.end()) b.direct.push_back(dep);
      }
      for (const std::string& dep : found) {
        if (std::find(b.direct.begin(), b.direct.end(), dep) == b.direct.end()) b.direct.push_back(dep);
      }
    }
    // Needs the direct list of every bundle complete, because each walk follows the lists of other
    // bundles.
    OrderDependencies(bundles);

    // Everything is known to be sound; now the bytes.
    std::map<fs::path, std::vector<uint8_t>> files;
    std::vector<AssetBundleManifest::BundleInfo> infos;
    std::vector<uint8_t> assetlist;
    for (const auto& [name, b] : bundles) {
      // Only collected in memory; a format error thrown here still leaves the output folder
      // untouched.
      files[out / "AssetBundle" / name] = BundleFormat::Write(name, b.entries, b.direct);
      infos.push_back({name, b.direct, b.all});
      for (const std::string& asset : b.assets) Append(assetlist, name + " " + asset);
    }
    const std::string manifest = AssetBundleManifest::Serialize(infos);
    // The manifest travels as an ordinary bundle with a single entry and no dependencies.
    files[out / "AssetBundle" / AssetBundleManifest::kBundleName] = BundleFormat::Write(
        AssetBundleManifest::kBundleName,
        {{AssetBundleManifest::kAssetName, BundleEntryKind::Manifest,
          std::vector<uint8_t>(manifest.begin(), manifest.end())}},
        {});
    files[out / "assetlist.txt"] = std::move(assetlist);
    std::vector<uint8_t> atlaslist;
    for (const std::string& r : atlas_records) Append(atlaslist, r);
    files[out / "atlaslist.txt"] = std::move(atlaslist);

    // Files are replaced one by one, so an error here stops the loop with the earlier ones already
    // in place.
    for (const auto& [path, bytes] : files) WriteAtomically(path, bytes);
    if (report) {
      // Cleared first, so a reused report does not keep names from an earlier build.
      report->bundles.clear();
      for (const auto& [name, b] : bundles) report->bundles.push_back(name);
      report->assets = asset_count;
    }
    return {};
  } catch (const Failure& f) {
    return f.what();
  } catch (const std::exception& e) {  // file system and format limits
    return e.what();
  }
}

}  // namespace engine
