// A bundle handle loaded in the background.
#include "delivery/BundleAsync.h"

#include "delivery/Bundles.h"

namespace VizodivevidaVavev {

bool BundleAsync::isDone() {
  switch (loadState) {
    case LoadState::Init:
      return false;
    case LoadState::LoadAssetBundle:
      if (!_bundleCreateReq) return true;
      if (_bundleCreateReq->isDone()) {
        asset = _bundleCreateReq->assetBundle();
        loadState = LoadState::Loaded;
        if (asset == nullptr) set_error(name + " load from file fail");
      }
      return _bundleCreateReq->isDone();
    default:
      return true;
  }
}

float BundleAsync::progress() { return _bundleCreateReq ? _bundleCreateReq->progress() : 0.0f; }

void BundleAsync::Load() {
  _bundleCreateReq = engine::AssetBundle::LoadFromFileAsync(name);
  if (_bundleCreateReq) {
    loadState = LoadState::LoadAssetBundle;
  } else {
    set_error(name + " Load From File Async failed");
    loadState = LoadState::Loaded;
  }
}

void BundleAsync::Unload() {
  if (_bundleCreateReq && _bundleCreateReq->isDone()) {
    // Finished but not yet taken by isDone: the bundle is open and ours to close.
    if (asset == nullptr) asset = _bundleCreateReq->assetBundle();
  } else if (_bundleCreateReq) {
    // The engine finishes the request anyway; the bundle it opens then has no owner but us.
    _bundleCreateReq->AddCompleted([](engine::AsyncOperation& op) {
      if (auto* bundle = static_cast<engine::AssetBundleCreateRequest&>(op).assetBundle())
        bundle->Unload(true);
    });
  }
  _bundleCreateReq.reset();
  loadState = LoadState::Unload;
  UnloadBundle();
}

void BundleAsync::CompleteNow() {
  if (loadState == LoadState::Init) {
    Bundles::Unqueue(this);
    Load();
  }
  if (loadState == LoadState::LoadAssetBundle && _bundleCreateReq) {
    _bundleCreateReq->CompleteNow();
    isDone();
  }
}

}  // namespace VizodivevidaVavev
