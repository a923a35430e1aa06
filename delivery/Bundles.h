// The bundle registry: the path rule, the manifest, dependency loading, the queue that keeps
// at most 5 background loads in flight, and the per-frame step that completes and unloads.
//
//   Bundles::Initialize([] { /* manifest ready */ }, [](const std::string& e) { /* ... */ });
//   Bundles::Update();                                    // first frame: one of the two runs
//   std::shared_ptr<Bundle> b = Bundles::LoadAsync("ui/login");   // + its dependencies
//   b->Release();                                         // unloaded at the next Update
//   Bundles::GetBundleUrl("ui/login");   // "<persistent>/patches//AssetBundle/ui/login" if
//                                        // that file exists, else "<streaming>/AssetBundle/ui/login"
//
// Static, main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "delivery/Bundle.h"
#include "engine/assets/AssetBundleManifest.h"

namespace VizodivevidaVavev {

class Bundles {
 public:
  Bundles() = delete;

  using SuccessHandler = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string& error)>;

  // The most background bundle loads in flight at once, so a burst of requests cannot flood
  // the file system.
  static constexpr int MAX_LOAD_SIZE_PERFREME = 5;

  // Loads the manifest bundle "AssetBundle" at once; the outcome is reported from the first
  // Update, never from here.
  static void Initialize(SuccessHandler onSuccess, ErrorHandler onError);

  // The bundle handle with one more reference (and its dependencies loaded), or nullptr for an
  // empty name. A handle found registered keeps the kind it was made with.
  static std::shared_ptr<Bundle> Load(const std::string& assetBundleName, bool asyncMode);
  static std::shared_ptr<Bundle> Load(const std::string& assetBundleName) { return Load(assetBundleName, false); }
  static std::shared_ptr<Bundle> LoadAsync(const std::string& assetBundleName) { return Load(assetBundleName, true); }

  static std::string GetBundleUrl(const std::string& bundleName);
  // Direct and indirect dependencies in the manifest's order; empty without a manifest.
  static std::vector<std::string> GetAllDependencies(const std::string& bundle);
  static void LoadDependencies(Bundle& bundle, const std::string& assetBundleName, bool asyncMode);
  static void UnloadDependencies(Bundle& bundle);
  // Bundles (by name without extension) the per-frame step never unloads.
  static void SetCacheConfig(const std::vector<std::string>& bundleNames);

  // Starts queued loads, drops finished ones, completes every bundle and unloads those nobody
  // references; each unload frees one dependency level per frame.
  static void Update();
  // Unloads every bundle; the handles stay registered until the next Update collects them.
  static void SafeUnload();

  // Finishes the background loads of bundle and its dependencies at once.
  static void CompleteNow(Bundle& bundle);
  // Takes a queued bundle out of the queue (it is being started out of turn).
  static void Unqueue(const Bundle* bundle);

  // -- Observations ---------------------------------------------------------------------------
  static engine::AssetBundleManifest* manifest() { return s_manifest.get(); }
  static const std::vector<std::shared_ptr<Bundle>>& bundles() { return _bundles; }
  static size_t queuedCount() { return _ready2Load.size(); }
  static size_t loadingCount() { return _loading.size(); }
  // The registered handle for a full path, or nullptr.
  static std::shared_ptr<Bundle> Find(const std::string& path);

  // Forgets everything without unloading (a fresh process, for tests).
  static void ResetForTests();

 private:
  static void RemoveFromIndex(const std::shared_ptr<Bundle>& bundle);

  static inline std::unordered_set<std::string> _cachesConfig;
  // Creation order matters: the backwards walk of Update visits dependencies first.
  static inline std::vector<std::shared_ptr<Bundle>> _bundles;
  // By full path, so a lookup does not scan _bundles.
  static inline std::unordered_map<std::string, std::shared_ptr<Bundle>> s_index;
  static inline std::deque<std::shared_ptr<Bundle>> _ready2Load;
  static inline std::vector<std::shared_ptr<Bundle>> _loading;
  static inline std::vector<std::shared_ptr<Bundle>> _unusedBundles;
  static inline engine::Handle<engine::AssetBundleManifest> s_manifest;
};

}  // namespace VizodivevidaVavev
