// An asset handle loaded at once from its bundle.
#include "delivery/BundleAsset.h"

#include "delivery/Bundles.h"
#include "services/PathUtil.h"

namespace VizodivevidaVavev {

void BundleAsset::Load() {
  bundle = Bundles::Load(assetBundleName);
  if (!bundle || !bundle->error().empty()) return;
  // A background load of the bundle (or of a dependency) may still be in flight; reading
  // from no bundle would give nothing, so finish those loads here.
  Bundles::CompleteNow(*bundle);
  if (engine::AssetBundle* loaded = bundle->assetBundle())
    asset = loaded->LoadAsset(PathUtil::FileName(name), assetType);
}

void BundleAsset::Unload() {
  ReleaseBundle();
  asset = nullptr;
}

void BundleAsset::ReleaseBundle() {
  if (bundle) {
    bundle->Release();
    bundle.reset();
  }
}

}  // namespace VizodivevidaVavev
