// The manifest: every bundle of a build and its dependencies, held by the bundle
// "AssetBundle" under the asset name "AssetBundleManifest".
//
//   auto* m = manifest_bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
//   m->GetAllAssetBundles();                 // {"common", "ui/login"}
//   m->GetDirectDependencies("ui/login");    // {"common"}
//   m->GetAllDependencies("ui/login");       // {"common", "fonts"}: direct and indirect
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class AssetBundleManifest : public Object {
 public:
  static constexpr const char* kBundleName = "AssetBundle";
  static constexpr const char* kAssetName = "AssetBundleManifest";

  struct BundleInfo {
    std::string name;
    std::vector<std::string> direct;  // in declared order
    std::vector<std::string> all;     // the manifest's order (see docs/bundle-format.md)
  };

  explicit AssetBundleManifest(std::vector<BundleInfo> bundles);

  // Reads the manifest JSON; nullptr and the reason in error when malformed.
  static std::unique_ptr<AssetBundleManifest> Parse(std::string_view text, std::string& error);
  // The JSON the builder writes (stable, so the same bundles give the same bytes).
  static std::string Serialize(const std::vector<BundleInfo>& bundles);

  // In the manifest's order. Unknown bundles have no dependencies.
  std::vector<std::string> GetAllAssetBundles() const;
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;

 private:
  const BundleInfo* Find(std::string_view bundle) const;

  std::vector<BundleInfo> m_bundles;
  std::unordered_map<std::string, size_t> m_index;
};

}  // namespace engine
