// A bundle handle loaded at once, and the base of the background kind.
//
//   std::shared_ptr<Bundle> ui = Bundles::Load("ui/login");   // read now, one reference
//   ui->assetBundle();        // the engine's bundle, or nullptr ("<path> load from file fail")
//   ui->dependencies;         // the bundles it holds one reference on each
#pragma once

#include <memory>
#include <vector>

#include "delivery/IResource.h"
#include "engine/assets/AssetBundle.h"

namespace VizodivevidaVavev {

class Bundle : public IResource {
 public:
  Bundle() = default;

  std::vector<std::shared_ptr<Bundle>> dependencies;

  // asset, when it is a loaded asset bundle.
  engine::AssetBundle* assetBundle() const;

  // Reads the bundle file at name now; the state stays Init.
  void Load() override;
  // Unloads the bundle together with every object loaded from it.
  void Unload() override;

  // Once Unload has run the handle is spent: the registry makes a new one for its path.
  bool unloaded() const { return m_unloaded; }
  // Finishes a background load at once; the immediate kind has nothing to finish.
  virtual void CompleteNow() {}

 protected:
  void UnloadBundle();
  bool m_unloaded = false;
};

}  // namespace VizodivevidaVavev
