// Decoders of the stored forms; every JSON form refuses unknown keys, like the scene format.
#include "engine/assets/AssetDecoder.h"

#include <cstring>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The size test has to run first: for a suffix longer than the string the subtraction would wrap,
// and substr throws when its start lies past the end. The comparison is case-sensitive.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Reinterprets the bytes in place without copying, so the view is valid only as long as the buffer
// behind the span.
std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Shared first step of the material and data asset decoders. A syntax error arrives as a discarded
// value rather than an exception, and it is tested before the object check so that the two
// failures get different messages. After true, callers can look up keys without checking the top
// level again.
bool ParseJson(std::span<const uint8_t> bytes, nlohmann::json& out, std::string& error) {
  out = ParseJsonOrDiscard(AsText(bytes));
  if (out.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!out.is_object()) {
    error = "the top level must be a JSON object";
    return false;
  }
  return true;
}

// Catches misspelt keys that would otherwise be ignored in silence. It checks only for extras: an
// empty object passes, so each caller must test for its required keys itself. The where text goes
// into the message to tell which object is at fault.
bool OnlyKeys(const nlohmann::json& obj, std::initializer_list<const char*> keys, std::string& error,
              std::string_view where) {
  for (const auto& [k, v] : obj.items()) {
    bool known = false;
    for (const char* key : keys) known = known || k == key;
    if (!known) {
      error = "unknown key \"" + k + "\" in " + std::string(where);
      return false;
    }
  }
  return true;
}

// Reads between min_n and max_n numbers into out, which must have room for max_n. Slots past the
// end of a shorter array are left alone, so callers put their defaults there first: a colour of
// [1, 0, 0] read over {0, 0, 0, 1} keeps alpha 1. After false, out may be partly written.
bool Floats(const nlohmann::json& v, size_t min_n, size_t max_n, float* out) {
  if (!v.is_array() || v.size() < min_n || v.size() > max_n) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

// Builds a material from its JSON form. Any malformed part fails the whole asset and drops the
// half-built material, with one exception: a texture name that doesn't resolve is only logged.
std::unique_ptr<Material> DecodeMaterial(const std::string& name, std::span<const uint8_t> bytes,
                                         const AssetDecoder::TextureResolver& resolve,
                                         std::string& error) {
  nlohmann::json doc;
  if (!ParseJson(bytes, doc, error)) return nullptr;
  if (!OnlyKeys(doc, {"shader", "floats", "colors", "vectors", "textures", "keywords"}, error,
                "the material")) {
    return nullptr;
  }
  if (!doc.contains("shader") || !doc["shader"].is_string() || doc["shader"].get_ref<const std::string&>().empty()) {
    error = "a material needs a \"shader\" name";
    return nullptr;
  }
  // All four groups are optional, but one that is present must be an object, and an explicit null
  // is refused too. Checking here lets the loops below rely on items() yielding property names; on
  // an array it would yield indices.
  for (const char* group : {"floats", "colors", "vectors", "textures"}) {
    if (doc.contains(group) && !doc[group].is_object()) {
      error = std::string("\"") + group + "\" must be an object of property names";
      return nullptr;
    }
  }
  auto mat = std::make_unique<Material>(doc["shader"].get<std::string>(), name);
  // The group is held in a named local because items() only refers to the JSON value. Looping
  // straight over the temporary returned by value() would leave the iterator dangling. The same
  // holds for the three groups below.
  const nlohmann::json floats = doc.value("floats", nlohmann::json::object());
  for (const auto& [k, v] : floats.items()) {
    if (!v.is_number()) {
      error = "float property \"" + k + "\" is not a number";
      return nullptr;
    }
    mat->SetFloat(k, v.get<float>());
  }
  const nlohmann::json colors = doc.value("colors", nlohmann::json::object());
  for (const auto& [k, v] : colors.items()) {
    float c[4] = {0, 0, 0, 1};
    if (!Floats(v, 3, 4, c)) {
      error = "colour property \"" + k + "\" is not [r, g, b] or [r, g, b, a]";
      return nullptr;
    }
    mat->SetColor(k, Color{c[0], c[1], c[2], c[3]});
  }
  const nlohmann::json vectors = doc.value("vectors", nlohmann::json::object());
  for (const auto& [k, v] : vectors.items()) {
    // Two or three numbers are enough for a vector, and the rest stay zero: [2, 3] becomes (2, 3,
    // 0, 0).
    float c[4] = {0, 0, 0, 0};
    if (!Floats(v, 2, 4, c)) {
      error = "vector property \"" + k + "\" is not a list of 2 to 4 numbers";
      return nullptr;
    }
    mat->SetVector(k, Vector4{c[0], c[1], c[2], c[3]});
  }
  const nlohmann::json textures = doc.value("textures", nlohmann::json::object());
  for (const auto& [k, v] : textures.items()) {
    if (!v.is_string() && !v.is_null()) {
      error = "texture property \"" + k + "\" is not a texture name or null";
      return nullptr;
    }
    Texture2D* tex = nullptr;
    if (v.is_string()) {
      // The resolver may be empty, in which case every named texture counts as not found.
      tex = resolve ? resolve(v.get_ref<const std::string&>()) : nullptr;
      if (tex == nullptr) {
        Log::Warning("Material '" + name + "': texture '" + v.get<std::string>() + "' of " + k +
                     " not found");
      }
    }
    // The property is set even when the texture is null, whether the file says null or the lookup
    // failed.
    mat->SetTexture(k, tex);
  }
  if (doc.contains("keywords")) {
    if (!doc["keywords"].is_array()) {
      error = "\"keywords\" must be a list of names";
      return nullptr;
    }
    for (const auto& kw : doc["keywords"]) {
      if (!kw.is_string()) {
        error = "\"keywords\" must be a list of names";
        return nullptr;
      }
      mat->EnableKeyword(kw.get<std::string>());
    }
  }
  return mat;
}

// Decodes a data asset in two stages: a typed object if MakeTyped can build one, otherwise a
// generic ScriptableObject that holds the raw record. The record only has to be present; its own
// JSON type is not checked here.
std::unique_ptr<ScriptableObject> DecodeScriptable(const std::string& name,
                                                   std::span<const uint8_t> bytes, std::string& error) {
  nlohmann::json doc;
  if (!ParseJson(bytes, doc, error)) return nullptr;
  if (!OnlyKeys(doc, {"type", "record"}, error, "the data asset")) return nullptr;
  if (!doc.contains("type") || !doc["type"].is_string() || doc["type"].get_ref<const std::string&>().empty() ||
      !doc.contains("record")) {
    error = "a data asset needs a \"type\" name and a \"record\"";
    return nullptr;
  }
  const std::string type = doc["type"].get<std::string>();
  // The hook runs before the record is used, so both the typed and the generic path below see the
  // record as the hook leaves it.
  if (const ScriptableObject::Hooks* hooks = ScriptableObject::FindType(type); hooks && hooks->afterDeserialize)
    hooks->afterDeserialize(doc["record"]);
  bool typed = false;
  if (auto asset = ScriptableObject::MakeTyped(name, type, doc["record"], error, &typed)) return asset;
  // A null result with typed set is a real failure, reported through error. Only when typed stays
  // false does the code go on to the generic object; without this test a broken typed record would
  // load as a generic one.
  if (typed) return nullptr;
  // The record can be moved out because doc is not read again.
  return std::make_unique<ScriptableObject>(name, type, std::move(doc["record"]));
}

}  // namespace

// -- Kinds and types ------------------------------------------------------------------

BundleEntryKind AssetDecoder::KindOfFileName(std::string_view file_name) {
  // Matching is by exact lower-case suffix, and whatever matches none is Text, so "Hero.PNG"
  // counts as text. Manifest is never returned, since no file name maps to it.
  if (EndsWith(file_name, ".png")) return BundleEntryKind::Texture;
  if (EndsWith(file_name, ".spriteatlas")) return BundleEntryKind::SpriteAtlas;
  if (EndsWith(file_name, ".mat")) return BundleEntryKind::Material;
  if (EndsWith(file_name, ".asset")) return BundleEntryKind::ScriptableObject;
  if (EndsWith(file_name, ".prefab")) return BundleEntryKind::Template;
  if (EndsWith(file_name, ".anim")) return BundleEntryKind::AnimationClip;
  if (EndsWith(file_name, ".controller")) return BundleEntryKind::AnimatorController;
  if (EndsWith(file_name, ".playable")) return BundleEntryKind::Timeline;
  return BundleEntryKind::Text;
}

// The type an entry gives when the caller asks for Any. The switch has no default, which lets the
// compiler warn when a new kind is not handled; the return after it covers values outside the
// enum.
AssetType AssetDecoder::NaturalType(BundleEntryKind kind) {
  switch (kind) {
    case BundleEntryKind::Text: return AssetType::TextAsset;
    case BundleEntryKind::Texture: return AssetType::Texture2D;
    case BundleEntryKind::SpriteAtlas: return AssetType::SpriteAtlas;
    case BundleEntryKind::Material: return AssetType::Material;
    case BundleEntryKind::ScriptableObject: return AssetType::ScriptableObject;
    case BundleEntryKind::Template: return AssetType::GameObject;
    case BundleEntryKind::Manifest: return AssetType::AssetBundleManifest;
    case BundleEntryKind::AnimationClip: return AssetType::AnimationClip;
    case BundleEntryKind::AnimatorController: return AssetType::AnimatorController;
    case BundleEntryKind::Timeline: return AssetType::TimelineAsset;
  }
  return AssetType::TextAsset;
}

// Tells whether an entry can serve a request for a type. Besides its natural type, a texture can
// serve Sprite, and kinds other than atlases and manifests can be read raw as TextAsset. Decode
// itself still refuses Sprite, so true here does not promise that Decode accepts the pair.
bool AssetDecoder::Yields(BundleEntryKind kind, AssetType type) {
  if (type == AssetType::Any || type == NaturalType(kind)) return true;
  if (type == AssetType::Sprite) return kind == BundleEntryKind::Texture;
  if (type == AssetType::TextAsset) {
    return kind != BundleEntryKind::SpriteAtlas && kind != BundleEntryKind::Manifest;
  }
  return false;
}

// Drops the folders and the last extension only: "ui/hero.big.png" gives "hero.big". A name whose
// only dot comes first, such as ".mat", is kept whole instead of becoming empty. Only forward
// slashes separate folders.
std::string AssetDecoder::StripExtension(std::string_view file_name) {
  const size_t slash = file_name.find_last_of('/');
  if (slash != std::string_view::npos) file_name = file_name.substr(slash + 1);
  const size_t dot = file_name.find_last_of('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? file_name : file_name.substr(0, dot));
}

// -- Decoding -------------------------------------------------------------------------

namespace {

// The map is created on first use, so a decoder can be installed even during static initialisation
// of another source file.
std::map<BundleEntryKind, AssetDecoder::Decoder>& Decoders() {
  static std::map<BundleEntryKind, AssetDecoder::Decoder> decoders;
  return decoders;
}

}  // namespace

// Installing a second decoder for a kind replaces the first. Decode consults this table only for
// animation clips, animator controllers and timelines; an entry for another kind has no effect
// there.
void AssetDecoder::SetDecoder(BundleEntryKind kind, Decoder decoder) { Decoders()[kind] = std::move(decoder); }

// Overload for callers that give up their buffer: a text result takes over the bytes without a
// copy. The test must accept just what the span overload would decode as text, including Any on a
// kind whose natural type is TextAsset.
std::unique_ptr<Object> AssetDecoder::Decode(BundleEntryKind kind, AssetType type,
                                             const std::string& name, std::vector<uint8_t>&& bytes,
                                             const TextureResolver& resolve, std::string& error) {
  if (Yields(kind, type) && (type == AssetType::TextAsset ||
                             (type == AssetType::Any && NaturalType(kind) == AssetType::TextAsset)))
    return std::make_unique<TextAsset>(name, std::move(bytes));
  return Decode(kind, type, name, std::span<const uint8_t>(bytes), resolve, error);
}

// Success is told by the returned pointer, since most branches leave error untouched when they
// succeed.
std::unique_ptr<Object> AssetDecoder::Decode(BundleEntryKind kind, AssetType type,
                                             const std::string& name, std::span<const uint8_t> bytes,
                                             const TextureResolver& resolve, std::string& error) {
  if (!Yields(kind, type) || (type == AssetType::Sprite)) {
    error = std::string("a ") + BundleEntryKindName(kind) + " entry is not a " +
            std::string(AssetTypeName(type));
    return nullptr;
  }
  // From here on type is concrete. For anything but TextAsset it equals the natural type of kind,
  // because Yields has ruled out the other pairs.
  if (type == AssetType::Any) type = NaturalType(kind);
  switch (type) {
    case AssetType::TextAsset:
      return std::make_unique<TextAsset>(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    case AssetType::Texture2D: {
      // The 1 by 1 size is only a start; TryLoadImage fills the texture from the image and returns
      // an empty string on success.
      auto tex = std::make_unique<Texture2D>(1, 1, name);
      error = tex->TryLoadImage(bytes);
      if (!error.empty()) return nullptr;
      return tex;
    }
    case AssetType::SpriteAtlas: {
      if (bytes.size() < 4) {
        error = "atlas entry too short";
        return nullptr;
      }
      // The entry starts with the description length as four bytes, lowest first, as PackAtlas
      // writes it: 44, 1, 0, 0 gives 44 + 256 = 300. The top byte is widened to unsigned before
      // the shift so that it can't run into the sign bit of an int.
      const uint32_t len = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t{bytes[3]} << 24);
      // Subtracting on this side can't wrap, because at least 4 bytes are known to exist. In a
      // 20-byte entry the length may be at most 16, which leaves an empty image for DecodeAtlas to
      // reject or accept through TryLoadImage.
      if (len > bytes.size() - 4) {
        error = "atlas description length out of range";
        return nullptr;
      }
      return DecodeAtlas(name, AsText(bytes.subspan(4, len)), bytes.subspan(4 + len), error);
    }
    case AssetType::Material:
      return DecodeMaterial(name, bytes, resolve, error);
    case AssetType::ScriptableObject:
      return DecodeScriptable(name, bytes, error);
    case AssetType::GameObject:
      return GameObjectTemplate::Parse(name, AsText(bytes), error);
    case AssetType::AssetBundleManifest:
      return AssetBundleManifest::Parse(AsText(bytes), error);
    case AssetType::AnimationClip:
    case AssetType::AnimatorController:
    case AssetType::TimelineAsset: {
      // The lookup goes by kind, the same key SetDecoder stores under. These formats are decoded
      // only by installed functions, so a program that installs none gets an error here rather
      // than a crash.
      auto decoder = Decoders().find(kind);
      if (decoder == Decoders().end()) {
        error = std::string("no decoder is installed for ") + BundleEntryKindName(kind) + " entries";
        return nullptr;
      }
      return decoder->second(name, bytes, error);
    }
    default:
      error = "cannot decode this type";
      return nullptr;
  }
}

// -- Atlases --------------------------------------------------------------------------

std::vector<uint8_t> AssetDecoder::PackAtlas(std::string_view description, std::span<const uint8_t> png) {
  const uint32_t len = static_cast<uint32_t>(description.size());
  std::vector<uint8_t> out(4);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(len >> (8 * i));
  out.reserve(4 + description.size() + png.size());
  out.insert(out.end(), description.begin(), description.end());
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

namespace {

// One checked entry of the description, kept apart from Sprite so that it can be read without a
// texture. The pivot defaults to the centre; ppu has no default and is always set by ReadAtlas.
struct AtlasSprite {
  std::string name;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float ppu;
};

// Parses and checks an atlas description against the given texture size, stopping at the first
// error. Every false return sets error, which CheckAtlasDescription depends on. After a failure,
// sprites may hold the entries read so far. The "texture" key is allowed, but its value is not
// read here.
bool ReadAtlas(std::string_view description, int tex_w, int tex_h, float& ppu,
               std::vector<AtlasSprite>& sprites, std::string& error) {
  nlohmann::json doc = ParseJsonOrDiscard(description);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "atlas description is not a JSON object";
    return false;
  }
  if (!OnlyKeys(doc, {"texture", "pixelsPerUnit", "sprites"}, error, "the atlas")) return false;
  // Pixels per unit come from the sprite if it gives them, else from the atlas, else 100.
  ppu = 100.0f;
  if (doc.contains("pixelsPerUnit")) {
    if (!doc["pixelsPerUnit"].is_number() || doc["pixelsPerUnit"].get<float>() <= 0) {
      error = "\"pixelsPerUnit\" must be a positive number";
      return false;
    }
    ppu = doc["pixelsPerUnit"].get<float>();
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
    error = "an atlas needs a \"sprites\" list";
    return false;
  }
  std::set<std::string> names;
  for (const auto& s : doc["sprites"]) {
    // Each accepted sprite is pushed before the next is read, so the size is the zero-based index
    // of the current one. It identifies entries whose name isn't known yet.
    const std::string where = "sprite " + std::to_string(sprites.size());
    if (!s.is_object()) {
      error = where + " is not an object";
      return false;
    }
    if (!OnlyKeys(s, {"name", "rect", "pivot", "pixelsPerUnit"}, error, where)) return false;
    AtlasSprite sprite;
    sprite.ppu = ppu;
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get_ref<const std::string&>().empty()) {
      error = where + " needs a \"name\"";
      return false;
    }
    sprite.name = s["name"].get<std::string>();
    if (!names.insert(sprite.name).second) {
      error = "sprite name '" + sprite.name + "' appears twice";
      return false;
    }
    // No initial values are needed, since Floats with equal limits fills all four or fails.
    float r[4];
    if (!s.contains("rect") || !Floats(s["rect"], 4, 4, r)) {
      error = "sprite '" + sprite.name + "' needs a \"rect\" [x, y, width, height]";
      return false;
    }
    sprite.rect = Rect{r[0], r[1], r[2], r[3]};
    // A rect may touch the far edge but not cross it: in a texture 64 wide, x 48 with width 16
    // ends at 64 and passes, while width 17 fails. Empty rects are refused as well.
    if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > tex_w || r[1] + r[3] > tex_h) {
      error = "sprite '" + sprite.name + "' rect lies outside the " + std::to_string(tex_w) + "x" +
              std::to_string(tex_h) + " texture";
      return false;
    }
    if (s.contains("pivot")) {
      float p[2];
      if (!Floats(s["pivot"], 2, 2, p)) {
        error = "sprite '" + sprite.name + "' pivot is not [x, y]";
        return false;
      }
      sprite.pivot = {p[0], p[1]};
    }
    if (s.contains("pixelsPerUnit")) {
      if (!s["pixelsPerUnit"].is_number() || s["pixelsPerUnit"].get<float>() <= 0) {
        error = "sprite '" + sprite.name + "' pixelsPerUnit must be a positive number";
        return false;
      }
      sprite.ppu = s["pixelsPerUnit"].get<float>();
    }
    sprites.push_back(std::move(sprite));
  }
  return true;
}

}  // namespace

// Runs the same checks as loading, but needs only the texture size, not the image. The bool result
// can be ignored because an empty string already means the description is valid.
std::string AssetDecoder::CheckAtlasDescription(std::string_view description, int texture_width,
                                                int texture_height) {
  float ppu;
  std::vector<AtlasSprite> sprites;
  std::string error;
  ReadAtlas(description, texture_width, texture_height, ppu, sprites, error);
  return error;
}

std::unique_ptr<SpriteAtlas> AssetDecoder::DecodeAtlas(const std::string& name,
                                                       std::string_view description,
                                                       std::span<const uint8_t> png, std::string& error) {
  // The image is loaded first because the rect checks need its real width and height.
  auto texture = std::make_unique<Texture2D>(1, 1, name);
  error = texture->TryLoadImage(png);
  if (!error.empty()) {
    error = "atlas texture: " + error;
    return nullptr;
  }
  float ppu;
  std::vector<AtlasSprite> sprites;
  if (!ReadAtlas(description, texture->width(), texture->height(), ppu, sprites, error)) return nullptr;
  // The raw pointer is taken before the move, which leaves the unique_ptr null. The texture stays
  // at the same address under the atlas's ownership, so the pointer is still good for creating the
  // sprites.
  Texture2D* tex = texture.get();
  auto atlas = std::make_unique<SpriteAtlas>(name, std::move(texture));
  for (const AtlasSprite& s : sprites) {
    atlas->AddSprite(Sprite::Create(tex, s.rect, s.pivot, s.ppu, s.name));
  }
  return atlas;
}

}  // namespace engine
