// Resources are read from their source files, in the same forms the bundle builder takes.
#include "engine/assets/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Turns a relative resource name into a live object: Load checks the name, FindFile tries suffixes
// under the root, and LoadFile answers from the cache or has Decode build the object and hand it
// to AssetStore. Decoding can come back into this path, since a sprite loads its texture through
// LoadFile and a material its textures through Load. The cache is keyed by full file path and
// asset type, and its handles can outlive the objects they name, so readers must expect an empty
// one. UnloadUnusedAssets compares handle counts against this cache to find what nobody else
// holds.
std::string& ConfiguredRoot() {
  static std::string root;
  return root;
}

// Loaded objects by resolved file and type.
std::map<std::pair<std::string, AssetType>, Handle<Object>>& Cache() {
  static std::map<std::pair<std::string, AssetType>, Handle<Object>> cache;
  return cache;
}

// Directories don't count, so a folder "icon" doesn't hide "icon.png" when "icon" is asked for.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty file is a successful read that leaves out empty; false is for a file that can't be
// opened or read.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The order is the priority in FindFile: the exact name wins, and for Any "note.txt" is tried
// before "note.png". A type with no suffixes, such as AssetBundleManifest, is never found here.
std::vector<std::string_view> Suffixes(AssetType type) {
  switch (type) {
    case AssetType::Any: return {"", ".txt", ".bytes", ".png", ".prefab", ".spriteatlas", ".mat", ".asset", ".anim", ".controller", ".playable"};
    case AssetType::TextAsset: return {"", ".txt", ".bytes"};
    case AssetType::Texture2D:
    case AssetType::Sprite: return {"", ".png"};
    case AssetType::SpriteAtlas: return {"", ".spriteatlas"};
    case AssetType::Material: return {"", ".mat"};
    case AssetType::ScriptableObject: return {"", ".asset"};
    case AssetType::GameObject: return {"", ".prefab"};
    case AssetType::AssetBundleManifest: return {};
    case AssetType::AnimationClip: return {"", ".anim"};
    case AssetType::AnimatorController: return {"", ".controller"};
    case AssetType::TimelineAsset: return {"", ".playable"};
  }
  return {};
}

std::string Folder(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string RelativeToRoot(const std::string& file) {
  // The added slash keeps a sibling such as "Resources2/a.png" from matching the root "Resources";
  // a file outside the root comes back unchanged.
  const std::string r = Resources::root() + "/";
  return file.compare(0, r.size(), r) == 0 ? file.substr(r.size()) : file;
}

Object* LoadFile(const std::string& file, AssetType type);

// Texture names in a resource material are relative to the material's folder.
Texture2D* ResolveTexture(const std::string& material_file, std::string_view tex) {
  std::string folder = RelativeToRoot(Folder(material_file));
  std::string rel = folder.empty() ? std::string(tex) : folder + "/" + std::string(tex);
  return static_cast<Texture2D*>(Resources::Load(rel, AssetType::Texture2D));
}

Object* Decode(const std::string& file, AssetType type) {
  const BundleEntryKind kind = AssetDecoder::KindOfFileName(file);
  const std::string name = AssetDecoder::StripExtension(file);
  if (type == AssetType::Sprite) {
    // The texture is loaded under its own cache key, so a sprite and a direct texture request for
    // one file share one Texture2D. The sprite covers the whole picture with its pivot in the
    // middle.
    auto* tex = static_cast<Texture2D*>(LoadFile(file, AssetType::Texture2D));
    if (tex == nullptr) return nullptr;
    return AssetStore::Adopt(Sprite::Create(
        tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
        Vector2{0.5f, 0.5f}, 100.0f, name));
  }
  std::vector<uint8_t> bytes;
  if (!ReadWhole(file, bytes)) {
    Log::Error("Resources: couldn't read '" + file + "'");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Object> made;
  // Asked for as TextAsset, an atlas description takes the general decoder below and needs no
  // picture.
  if (kind == BundleEntryKind::SpriteAtlas && type != AssetType::TextAsset) {
    // The description names its picture relative to its own folder.
    nlohmann::json doc = ParseJsonOrDiscard(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::vector<uint8_t> png;
    // The tests run in this order because operator[] on a non-const json object would add a
    // missing "texture" member, and get<std::string> throws on another type.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string()) {
      error = "an atlas description needs a \"texture\" file name";
    } else {
      std::string tex_rel = doc["texture"].get<std::string>();
      std::string tex_file = Folder(file) + "/" + tex_rel;
      // The picture name comes from file content, so it passes the same path rules as a caller's
      // name before anything is opened.
      if (!Resources::IsSafeRelativePath(tex_rel) || !ReadWhole(tex_file, png)) {
        error = "atlas texture '" + tex_rel + "' couldn't be read";
      } else {
        made = AssetDecoder::DecodeAtlas(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                         png, error);
      }
    }
  } else {
    made = AssetDecoder::Decode(kind, type, name, bytes,
                                [&file](std::string_view tex) { return ResolveTexture(file, tex); }, error);
  }
  if (!made) {
    Log::Error("Resources: '" + RelativeToRoot(file) + "' couldn't be loaded as " +
               std::string(AssetTypeName(type)) + ": " + error);
    return nullptr;
  }
  return AssetStore::Adopt(std::move(made));
}

Object* LoadFile(const std::string& file, AssetType type) {
  auto key = std::make_pair(file, type);
  auto& cache = Cache();
  auto found = cache.find(key);
  if (found != cache.end()) {
    // An emptied handle means the object was destroyed since it was cached; the stale entry goes
    // and the file is decoded again.
    if (Object* obj = found->second.get()) return obj;
    cache.erase(found);
  }
  Object* obj = Decode(file, type);
  // Failures aren't cached, so the next request tries the file again. The key is looked up afresh
  // because Decode may itself have added entries.
  if (obj != nullptr) cache[key] = obj;
  return obj;
}

}  // namespace

// FindFile and RelativeToRoot add their own slash, so trailing ones are cut: "/data/Resources//"
// becomes "/data/Resources", while a lone "/" stays. Cached objects aren't dropped when the root
// changes.
void Resources::SetRoot(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  ConfiguredRoot() = std::move(root);
}

std::string Resources::root() {
  if (!ConfiguredRoot().empty()) return ConfiguredRoot();
  return Application::dataPath() + "/Resources";
}

bool Resources::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    return false;
  }
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // The bound is <= so that a trailing slash yields one last empty segment: for "a/" start reaches
  // 2, the size, and the path is refused. Only whole segments are compared, so "a..b" passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg == ".." || seg == "." || seg.empty()) return false;
    start = end + 1;
  }
  return true;
}

std::string Resources::FindFile(std::string_view path, AssetType type) {
  if (!IsSafeRelativePath(path)) return {};
  const std::string base = root() + "/" + std::string(path);
  for (std::string_view suffix : Suffixes(type)) {
    std::string candidate = base + std::string(suffix);
    if (!IsRegularFile(candidate)) continue;
    // A file whose kind can't give the wanted type is passed over and the next suffix is tried.
    if (AssetDecoder::Yields(AssetDecoder::KindOfFileName(candidate), type)) return candidate;
  }
  return {};
}

Object* Resources::Load(std::string_view path, AssetType type) {
  // FindFile makes the same test silently; testing here first lets a refused path log an error
  // while a missing file doesn't.
  if (!IsSafeRelativePath(path)) {
    Log::Error("Resources.Load: refused path '" + std::string(path) +
               "' (empty, rooted, or with a '.' or '..' segment)");
    return nullptr;
  }
  std::string file = FindFile(path, type);
  if (file.empty()) return nullptr;
  // Any is replaced by the file's natural type before caching, so an untyped load and a load by
  // that type share one object.
  return LoadFile(file, type == AssetType::Any ? AssetDecoder::NaturalType(AssetDecoder::KindOfFileName(file)) : type);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, AssetType type) {
  // The request's constructor is private and open to Resources as a friend, which std::make_shared
  // couldn't use. The path isn't checked until the request's step calls Load.
  std::shared_ptr<ResourceRequest> req(new ResourceRequest(std::string(path), type));
  BackgroundLoad::Enqueue(req);
  return req;
}

void Resources::UnloadAsset(Object* asset) {
  if (asset == nullptr || asset->destroyed()) return;
  // The cache entry is left behind; LoadFile or UnloadUnusedAssets removes it once its handle
  // reads none.
  if (!AssetStore::Destroy(asset)) {
    Log::Warning("Resources.UnloadAsset: '" + asset->name() + "' is not a loaded asset", asset);
  }
}

int Resources::UnloadUnusedAssets() {
  int destroyed = 0;
  // Destroying a sprite can release the last outside handle on a texture already passed over, so
  // rounds repeat until one destroys nothing.
  for (bool again = true; again;) {
    again = false;
    // Counted anew each round, since the previous one erased entries. An object cached once with
    // no other holder has a count of 2: its own and the cache's.
    std::map<const Object*, long> entries;  // one object may sit under several types
    for (const auto& [key, handle] : Cache())
      if (const Object* o = handle.get()) ++entries[o];
    for (auto it = Cache().begin(); it != Cache().end();) {
      // A raw pointer adds nothing to the count tested next; after Destroy it is only compared
      // with null, never followed.
      Object* o = it->second.get();
      // The object's own count and the cache's handles, nothing else.
      if (o == nullptr || (o->cell().use_count() == 1 + entries[o] && AssetStore::Destroy(o))) {
        if (o != nullptr) {
          ++destroyed;
          again = true;
        }
        it = Cache().erase(it);
        continue;
      }
      ++it;
    }
  }
  return destroyed;
}

}  // namespace engine
