// The decode happens at the request's step, through the bundle's own LoadAsset.
#include "engine/assets/AssetBundleRequest.h"

#include "engine/assets/AssetBundle.h"

namespace engine {

AssetBundleRequest::AssetBundleRequest(AssetBundle* bundle, std::string name, AssetType type)
    : m_bundle(bundle), m_name(std::move(name)), m_type(type) {}

void AssetBundleRequest::Step() {
  if (isDone()) return;
  AssetBundle* bundle = m_bundle.get();
  if (bundle == nullptr) {
    Complete("the bundle was unloaded before '" + m_name + "' was loaded");
    return;
  }
  m_asset = bundle->LoadAsset(m_name, m_type);
  if (m_asset == nullptr) {
    Complete("asset '" + m_name + "' couldn't be loaded from bundle '" + bundle->name() + "'");
  } else {
    Complete();
  }
}

}  // namespace engine
