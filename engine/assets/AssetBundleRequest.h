// The background load of one asset of a bundle, decoded at its first step.
//
//   auto req = bundle->LoadAssetAsync("icons.spriteatlas", engine::AssetType::SpriteAtlas);
//   engine::AssetBundle::StepBackgroundLoads();
//   req->isDone();                        // true
//   req->asset<engine::SpriteAtlas>();    // the atlas, or nullptr (req->error() says why)
#pragma once

#include <string>

#include "engine/assets/AssetType.h"
#include "engine/assets/BackgroundLoad.h"
#include "engine/core/Object.h"

namespace engine {

class AssetBundle;

class AssetBundleRequest final : public BackgroundLoad {
 public:
  Object* asset() const { return m_asset.get(); }
  template <class T>
  T* asset() const {
    return static_cast<T*>(m_asset.get());
  }

 protected:
  void Step() override;

 private:
  friend class AssetBundle;
  AssetBundleRequest(AssetBundle* bundle, std::string name, AssetType type);

  Handle<AssetBundle> m_bundle;
  std::string m_name;
  AssetType m_type;
  Handle<Object> m_asset;
};

}  // namespace engine
