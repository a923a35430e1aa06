// A bundle handle loaded at once.
#include "delivery/Bundle.h"

namespace VizodivevidaVavev {

engine::AssetBundle* Bundle::assetBundle() const {
  return dynamic_cast<engine::AssetBundle*>(asset.get());
}

void Bundle::Load() {
  asset = engine::AssetBundle::LoadFromFile(name);
  if (asset == nullptr) set_error(name + " load from file fail");
}

void Bundle::Unload() { UnloadBundle(); }

void Bundle::UnloadBundle() {
  m_unloaded = true;
  // The asset is already null after a failed load, or once Initialize has closed the manifest's
  // bundle itself, so nothing is unloaded twice and the manifest survives.
  if (engine::AssetBundle* bundle = assetBundle()) bundle->Unload(true);
  asset = nullptr;
}

}  // namespace VizodivevidaVavev
