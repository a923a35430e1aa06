// The background load of a bundle file: the header in the first step, then the index, at
// most kIndexBytesPerStep of it per step.
//
//   auto req = engine::AssetBundle::LoadFromFileAsync(path);
//   req->isDone();          // false until stepped (at least two steps)
//   req->CompleteNow();     // an immediate request on a bundle still loading
//   req->assetBundle();     // the bundle, or nullptr when the load failed (req->error())
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BackgroundLoad.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Object.h"

namespace engine {

class AssetBundle;
class BundleFile;

class AssetBundleCreateRequest final : public BackgroundLoad {
 public:
  // A bundle index rarely exceeds this; a bigger one spreads over several frames.
  static constexpr size_t kIndexBytesPerStep = 256 * 1024;

  ~AssetBundleCreateRequest() override;

  const std::string& path() const { return m_path; }
  // The loaded bundle once done; nullptr before, on failure, and after it was unloaded.
  AssetBundle* assetBundle() const;

 protected:
  void Step() override;

 private:
  friend class AssetBundle;
  AssetBundleCreateRequest(std::string path, bool immediate);
  void Fail(const std::string& reason);

  std::string m_path;
  bool m_immediate;
  std::unique_ptr<BundleFile> m_file;
  BundleFormat::Header m_header;
  std::vector<uint8_t> m_index;
  size_t m_index_read = 0;
  Handle<AssetBundle> m_bundle;
};

}  // namespace engine
