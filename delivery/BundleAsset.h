// An asset handle loaded at once from its bundle.
//
//   auto res = std::make_shared<BundleAsset>();
//   res->name = "prefabs/LoginPanel.prefab";  res->assetBundleName = "ui/login";
//   res->assetType = engine::AssetType::GameObject;
//   res->Load();             // bundle "ui/login" loaded (one reference), template read now
//   res->asset.get();        // the template, or nullptr
#pragma once

#include <memory>
#include <string>

#include "delivery/Bundle.h"
#include "delivery/IResource.h"

namespace VizodivevidaVavev {

class BundleAsset : public IResource {
 public:
  BundleAsset() = default;

  // The bundle the asset list names for the asset.
  std::string assetBundleName;
  // The bundle this handle holds one reference on while loaded.
  std::shared_ptr<Bundle> bundle;

  // Loads the bundle at once (finishing a background load of it still in flight) and reads
  // the asset named by name's file name, as assetType. The state stays Init.
  void Load() override;
  // Gives back the bundle reference and forgets the asset.
  void Unload() override;

 protected:
  void ReleaseBundle();
};

}  // namespace VizodivevidaVavev
