// A bundle handle loaded in the background, over a few frames.
//
//   std::shared_ptr<Bundle> b = Bundles::LoadAsync("ui/login");  // queued: state Init
//   Bundles::Update();        // started (at most 5 in flight): LoadAssetBundle
//   b->isDone();              // true once the engine's request finished: Loaded
#pragma once

#include <memory>

#include "delivery/Bundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"

namespace VizodivevidaVavev {

class BundleAsync : public Bundle {
 public:
  BundleAsync() = default;

  // Init: false. LoadAssetBundle: takes the bundle once the request is done (Loaded).
  bool isDone() override;
  float progress() override;
  // Starts the engine's background load; a load that cannot start is an error and Loaded,
  // so it frees its slot and whoever waits on it completes.
  void Load() override;
  void Unload() override;
  // An immediate request met this bundle still loading: finish it now (started or not).
  void CompleteNow() override;

  const std::shared_ptr<engine::AssetBundleCreateRequest>& request() const { return _bundleCreateReq; }

 private:
  std::shared_ptr<engine::AssetBundleCreateRequest> _bundleCreateReq;
};

}  // namespace VizodivevidaVavev
