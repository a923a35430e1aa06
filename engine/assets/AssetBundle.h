// Asset bundles: container files of named assets (docs/bundle-format.md), opened at once or
// in the background; assets are decoded when first loaded.
//
//   engine::AssetBundle* ui = engine::AssetBundle::LoadFromFile(dir + "/AssetBundle/ui");
//   if (ui == nullptr) { /* missing or corrupt: an error line was written */ }
//   ui->Contains("LoginPanel.prefab");                                  // true
//   auto* panel = ui->LoadAsset<engine::GameObjectTemplate>("LoginPanel.prefab");
//   auto req = ui->LoadAssetAsync("icons.spriteatlas", engine::AssetType::SpriteAtlas);
//   engine::AssetBundle::StepBackgroundLoads();                         // once per frame
//   ui->Unload(true);   // the bundle and every object loaded from it read as destroyed
//
// Bundles are owned by the loaded-bundle list until Unload; hold a Handle<AssetBundle>
// where it may be unloaded under you. Objects loaded from a bundle belong to the asset
// layer: Unload(true) destroys them, Unload(false) leaves them alive (until
// Resources::UnloadAsset).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Object.h"

namespace engine {

class BundleFile;

class AssetBundle final : public Object {
 public:
  // Opens the file and reads its index. A missing or corrupt file writes one error line
  // ("AssetBundle.LoadFromFile failed for '<path>': <reason>") and returns nullptr.
  static AssetBundle* LoadFromFile(const std::string& path);
  // A queued load, stepped by StepBackgroundLoads; nullptr only for an empty path. A file
  // that is missing or corrupt completes the request with an error and no bundle.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  // One step of every background load (bundles, bundle assets, resources); the frame loop
  // calls it once per frame.
  static void StepBackgroundLoads();

  // In load order.
  static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unload_all_objects);

  ~AssetBundle() override;

  // name() is the bundle's name as built ("ui/login"); path() the file it was read from.
  const std::string& path() const { return m_path; }
  // Direct dependencies as written by the builder.
  const std::vector<std::string>& dependencies() const { return m_index.dependencies; }

  // Entry names (file names with extension), in the file's order.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view name) const;

  // The asset named exactly (file name with extension) as type, decoded now or the object
  // already loaded. nullptr with a log line when the name is unknown, the entry cannot be
  // that type, or its bytes are corrupt.
  Object* LoadAsset(std::string_view name, AssetType type = AssetType::Any);
  template <class T>
  T* LoadAsset(std::string_view name) {
    return static_cast<T*>(LoadAsset(name, AssetTypeOf<T>));
  }
  // Decoded at the next background step (or CompleteNow); asset() is then the result.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name,
                                                     AssetType type = AssetType::Any);

  // Closes the bundle; with unload_all_loaded_objects every object loaded from it is
  // destroyed too. The bundle itself reads as destroyed afterwards.
  void Unload(bool unload_all_loaded_objects);

 private:
  friend class AssetBundleCreateRequest;
  AssetBundle(std::string path, std::unique_ptr<BundleFile> file, BundleIndex index);
  // Takes ownership into the loaded-bundle list.
  static AssetBundle* Register(std::unique_ptr<AssetBundle> bundle);

  Object* LoadEntry(size_t entry, AssetType type);
  bool ReadEntry(size_t entry, std::vector<uint8_t>& out);
  Texture2D* ResolveTexture(std::string_view name);

  std::string m_path;
  std::unique_ptr<BundleFile> m_file;
  BundleIndex m_index;
  // Views of the names in m_index, which does not change while the bundle lives.
  std::unordered_map<std::string_view, size_t> m_by_name;
  // Loaded objects by entry and type, so a second load gives the same object.
  std::unordered_map<uint64_t, Handle<Object>> m_loaded;
};

}  // namespace engine
