// An asset handle loaded in the background: its bundle and the bundle's dependencies first,
// then the asset itself.
//
//   auto res = std::make_shared<BundleAssetAsync>();   // name, assetBundleName, assetType set
//   res->Load();           // requests the bundle in the background: LoadAssetBundle
//   res->isDone();         // polled each frame: LoadAsset once the bundles are in, then Loaded
//   res->progress();       // 0.3 for the bundles, 0.7 for the asset
#pragma once

#include <memory>

#include "delivery/BundleAsset.h"
#include "engine/assets/AssetBundleRequest.h"

namespace VizodivevidaVavev {

class BundleAssetAsync : public BundleAsset {
 public:
  BundleAssetAsync() = default;

  // Also true as soon as the bundle or one of its dependencies has an error: the handle
  // then completes with no asset.
  bool isDone() override;
  float progress() override;
  void Load() override;
  void Unload() override;

 private:
  std::shared_ptr<engine::AssetBundleRequest> _request;
};

}  // namespace VizodivevidaVavev
