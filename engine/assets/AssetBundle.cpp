// Bundles read their index when opened and each entry's bytes when it is first loaded;
// every entry is checked against its checksum before it is decoded.
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Owns the open bundles. New ones are added at the end, so the order is load order, which
// ResolveTexture also follows when two bundles share a name.
std::vector<std::unique_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::unique_ptr<AssetBundle>> loaded;
  return loaded;
}

// Puts the entry index above the low eight bits and the type in them, so entry 3 with type value 2
// gives 0x302. Type values must stay below 256, or keys of different entries could collide.
uint64_t CacheKey(size_t entry, AssetType type) {
  return (static_cast<uint64_t>(entry) << 8) | static_cast<uint64_t>(type);
}

}  // namespace

// -- Opening --------------------------------------------------------------------------

AssetBundle::AssetBundle(std::string path, std::unique_ptr<BundleFile> file, BundleIndex index)
    : Object(index.bundle_name), m_path(std::move(path)), m_file(std::move(file)), m_index(std::move(index)) {
  m_by_name.reserve(m_index.entries.size());
  m_loaded.reserve(m_index.entries.size());
  // The keys are views, so they are taken from m_index and not from the moved-from parameter. With
  // duplicate names emplace keeps the first entry, and lookups by name find that one.
  for (size_t i = 0; i < m_index.entries.size(); ++i) m_by_name.emplace(m_index.entries[i].name, i);
}

// Defined here because the header only declares BundleFile, and destroying m_file needs the
// complete type.
AssetBundle::~AssetBundle() = default;

// The returned pointer stays good when the list grows, since the vector moves its unique_ptrs and
// not the bundles.
AssetBundle* AssetBundle::Register(std::unique_ptr<AssetBundle> bundle) {
  Loaded().push_back(std::move(bundle));
  return Loaded().back().get();
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& path) {
  // This request isn't queued: CompleteNow carries it through at once, and the immediate flag has
  // the index read in one piece. The list owns the bundle, so the bundle survives the request.
  std::shared_ptr<AssetBundleCreateRequest> req(new AssetBundleCreateRequest(path, true));
  req->CompleteNow();
  return req->assetBundle();
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  if (path.empty()) {
    Log::Error("AssetBundle.LoadFromFileAsync: empty path");
    return nullptr;
  }
  std::shared_ptr<AssetBundleCreateRequest> req(new AssetBundleCreateRequest(path, false));
  BackgroundLoad::Enqueue(req);
  return req;
}

void AssetBundle::StepBackgroundLoads() { BackgroundLoad::StepAll(); }

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<AssetBundle*> out;
  for (const auto& b : Loaded()) out.push_back(b.get());
  return out;
}

void AssetBundle::UnloadAllAssetBundles(bool unload_all_objects) {
  // Newest first, so the list shrinks from its end.
  while (!Loaded().empty()) Loaded().back()->Unload(unload_all_objects);
}

// -- Names ----------------------------------------------------------------------------

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  out.reserve(m_index.entries.size());
  for (const BundleEntry& e : m_index.entries) out.push_back(e.name);
  return out;
}

bool AssetBundle::Contains(std::string_view name) const {
  return m_by_name.find(name) != m_by_name.end();
}

// -- Loading assets -------------------------------------------------------------------

Object* AssetBundle::LoadAsset(std::string_view name, AssetType type) {
  // Unload resets m_file, so going on with a destroyed bundle would end in a read through a null
  // pointer.
  if (destroyed()) {
    Log::Error("AssetBundle.LoadAsset: the bundle was unloaded");
    return nullptr;
  }
  auto found = m_by_name.find(name);
  if (found == m_by_name.end()) {
    Log::Warning("AssetBundle '" + this->name() + "' holds no asset '" + std::string(name) + "'", this);
    return nullptr;
  }
  const BundleEntry& entry = m_index.entries[found->second];
  // Checked before anything is read, so a wrong type costs no file access. LoadEntry relies on it,
  // as it doesn't test the type again.
  if (!AssetDecoder::Yields(entry.kind, type)) {
    Log::Warning("AssetBundle '" + this->name() + "': asset '" + entry.name + "' is a " +
                     BundleEntryKindName(entry.kind) + ", not a " + std::string(AssetTypeName(type)),
                 this);
    return nullptr;
  }
  // Any becomes a concrete type before the cache key is built, so a load without a type and one
  // with the entry's natural type share one object.
  return LoadEntry(found->second, type == AssetType::Any ? AssetDecoder::NaturalType(entry.kind) : type);
}

bool AssetBundle::ReadEntry(size_t index, std::vector<uint8_t>& out) {
  const BundleEntry& entry = m_index.entries[index];
  std::string error;
  if (!m_file->ReadAt(entry.offset, entry.length, out, error)) {
    Log::Error("AssetBundle '" + name() + "': asset '" + entry.name + "' couldn't be read: " + error, this);
    return false;
  }
  // Computed over the bytes as stored, before decoding. On a mismatch out still holds the bad
  // bytes, so callers must drop it when this returns false.
  if (Crc32::Compute(out) != entry.crc) {
    Log::Error("AssetBundle '" + name() + "': asset '" + entry.name + "' is corrupt (checksum mismatch)", this);
    return false;
  }
  return true;
}

// Looks in the cache, then decodes and adopts. The index must be valid and the type one the entry
// can yield; both callers check that first.
Object* AssetBundle::LoadEntry(size_t index, AssetType type) {
  const uint64_t key = CacheKey(index, type);
  auto cached = m_loaded.find(key);
  if (cached != m_loaded.end()) {
    if (Object* obj = cached->second.get()) return obj;
    m_loaded.erase(cached);  // destroyed since (UnloadAsset): decode again
  }
  const BundleEntry& entry = m_index.entries[index];
  const std::string object_name = AssetDecoder::StripExtension(entry.name);

  std::unique_ptr<Object> made;
  // The texture comes from a nested call under its own cache key, so a picture loaded as texture
  // and as sprite is read once and shared.
  if (type == AssetType::Sprite) {
    // A picture loaded as a sprite is the whole texture, centred, 100 pixels per unit.
    auto* tex = static_cast<Texture2D*>(LoadEntry(index, AssetType::Texture2D));
    if (tex == nullptr) return nullptr;
    // A 4 by 2 picture gives the rect {0, 0, 4, 2}, and the 0.5 pivot falls 2 pixels in from the
    // left.
    made = Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                          Vector2{0.5f, 0.5f}, 100.0f, object_name);
  } else {
    std::vector<uint8_t> bytes;
    if (!ReadEntry(index, bytes)) return nullptr;
    std::string error;
    // The callback may come back into LoadEntry for a texture of this bundle, so m_loaded can
    // change while the decode runs.
    made = AssetDecoder::Decode(entry.kind, type, object_name, std::move(bytes),
                                [this](std::string_view tex) { return ResolveTexture(tex); }, error);
    if (!made) {
      Log::Error("AssetBundle '" + name() + "': asset '" + entry.name + "' couldn't be decoded: " + error, this);
      return nullptr;
    }
  }
  // Ownership goes to the asset store and the bundle keeps a handle, which is why Unload(false)
  // can leave the object alive.
  Object* obj = AssetStore::Adopt(std::move(made));
  m_loaded[key] = obj;
  return obj;
}

// A material's texture: this bundle's entry first, then the first loaded bundle named by a
// direct dependency that holds it.
Texture2D* AssetBundle::ResolveTexture(std::string_view tex_name) {
  auto own = m_by_name.find(tex_name);
  // An own entry settles the matter even if it can't be a texture: the result is then nullptr, and
  // dependencies aren't searched.
  if (own != m_by_name.end()) {
    if (!AssetDecoder::Yields(m_index.entries[own->second].kind, AssetType::Texture2D)) return nullptr;
    return static_cast<Texture2D*>(LoadEntry(own->second, AssetType::Texture2D));
  }
  for (const std::string& dep : m_index.dependencies) {
    for (const auto& b : Loaded()) {
      // Dependencies are tried in declared order. Contains comes before LoadAsset so that a bundle
      // lacking the name is passed over without a warning.
      if (b.get() != this && b->name() == dep && b->Contains(tex_name)) {
        return static_cast<Texture2D*>(b->LoadAsset(tex_name, AssetType::Texture2D));
      }
    }
  }
  return nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, AssetType type) {
  std::shared_ptr<AssetBundleRequest> req(new AssetBundleRequest(this, std::string(name), type));
  BackgroundLoad::Enqueue(req);
  return req;
}

// -- Unloading ------------------------------------------------------------------------

void AssetBundle::Unload(bool unload_all_loaded_objects) {
  if (destroyed()) return;
  // Opened before anything is torn down, so the buried bundle's memory lasts until this method has
  // finished using it.
  Graveyard::Scope scope;
  if (unload_all_loaded_objects) {
    for (auto& [key, handle] : m_loaded) {
      if (Object* obj = handle.get()) AssetStore::Destroy(obj);
    }
  }
  m_loaded.clear();
  m_file.reset();
  auto& loaded = Loaded();
  auto it = std::find_if(loaded.begin(), loaded.end(), [this](const auto& b) { return b.get() == this; });
  if (it == loaded.end()) return;
  // Ownership is taken out of the list first; erasing the element while it still owned the bundle
  // would delete this object in the middle of its own method.
  std::unique_ptr<AssetBundle> self = std::move(*it);
  loaded.erase(it);
  Object::DestroyImmediate(self.get());
  Graveyard::Bury(std::move(self));  // freed when the scope closes
}

}  // namespace engine
