// An asset handle loaded in the background.
#include "delivery/BundleAssetAsync.h"

#include "delivery/Bundles.h"
#include "services/PathUtil.h"

namespace VizodivevidaVavev {

bool BundleAssetAsync::isDone() {
  if (!error().empty()) return true;
  if (loadState != LoadState::Init) {
    // No bundle at all (an empty bundle name, already logged): nothing will ever come.
    if (!bundle || !bundle->error().empty()) return true;
    for (const auto& dep : bundle->dependencies)
      if (dep && !dep->error().empty()) return true;
  }

  switch (loadState) {
    case LoadState::Init:
      return false;
    case LoadState::LoadAssetBundle: {
      // Every bundle is polled, so each background one takes its result this frame.
      bool ready = bundle->isDone();
      for (const auto& dep : bundle->dependencies)
        if (dep && !dep->isDone()) ready = false;
      if (ready) {
        if (engine::AssetBundle* loaded = bundle->assetBundle())
          _request = loaded->LoadAssetAsync(PathUtil::FileName(name), assetType);
        loadState = LoadState::LoadAsset;
      }
      return false;
    }
    case LoadState::LoadAsset:
      if (_request && !_request->isDone()) return false;
      asset = _request ? _request->asset() : nullptr;
      loadState = LoadState::Loaded;
      return true;
    default:
      return true;
  }
}

float BundleAssetAsync::progress() {
  float bundles = 0;
  if (bundle) {
    float sum = bundle->progress();
    for (const auto& dep : bundle->dependencies) sum += dep ? dep->progress() : 0.0f;
    bundles = sum / static_cast<float>(bundle->dependencies.size() + 1);
  }
  const float own = _request ? _request->progress() : 0.0f;
  return bundles * 0.3f + own * 0.7f;
}

void BundleAssetAsync::Load() {
  bundle = Bundles::LoadAsync(assetBundleName);
  loadState = LoadState::LoadAssetBundle;
}

void BundleAssetAsync::Unload() {
  _request.reset();
  loadState = LoadState::Unload;
  ReleaseBundle();
  asset = nullptr;
}

}  // namespace VizodivevidaVavev
