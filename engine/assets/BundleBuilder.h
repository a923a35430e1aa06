// The bundle builder (behind `ferrule bundle build SRC_DIR OUT_DIR`) turns a folder of asset sources
// and its bundle map (SRC_DIR/bundles.json) into bundles, the manifest bundle,
// "assetlist.txt" and "atlaslist.txt" (docs/bundle-format.md, "The bundle builder").
//
//   engine::BundleBuilder::Report report;
//   std::string error = engine::BundleBuilder::Build("content", "out", &report);
//   // "" on success: out/AssetBundle/<bundle>..., out/AssetBundle/AssetBundle,
//   // out/assetlist.txt, out/atlaslist.txt; same sources give the same bytes.
#pragma once

#include <string>
#include <vector>

namespace engine {

class BundleBuilder {
 public:
  static constexpr const char* kMapFile = "bundles.json";

  struct Report {
    std::vector<std::string> bundles;  // built, in name order (the manifest bundle excluded)
    size_t assets = 0;
  };

  // Checks every source first and writes nothing when any is wrong; each file is written
  // under a temporary name and renamed into place. Empty on success, else what is wrong.
  static std::string Build(const std::string& src_dir, const std::string& out_dir,
                           Report* report = nullptr);
};

}  // namespace engine
