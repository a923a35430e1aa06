// The asset front end: assets requested by name, one reference-counted handle per asset, kept
// in a least-recently-used cache, and the asset layer's per-frame step.
//
//   AssetsManager::Initialize([] { /* ready */ }, [](const std::string& e) { /* failed */ });
//   AssetsManager::Update();       // next frame: exactly one of the two handlers runs
//   auto res = AssetsManager::LoadAsync("LoginPanel", engine::AssetType::GameObject);
//   if (res) res->AddCompleted([](const auto& done) { /* a later Update */ });
//   res->Release();                // the caller's reference, when done with it
//   AssetsManager::UnloadAll();    // at quit
//
// Static, main thread only. Handlers never run inside a request: a handle completes at the
// next Update, also when it was loaded already.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "delivery/IResource.h"
#include "engine/assets/AssetType.h"

namespace VizodivevidaVavev {

class AssetsManager {
 public:
  AssetsManager() = delete;

  using SuccessHandler = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string& error)>;

  // The cache capacity every Initialize gives.
  static constexpr int32_t lruCacheCapacity = 128;

  // Reads the asset list, loads the manifest and (re)starts the cache. The outcome comes
  // from the next Update: onSuccess() or onError(text).
  static void Initialize(SuccessHandler onSuccess, ErrorHandler onError);

  // The handle of the asset named path (an asset name, not a path) with one reference
  // taken for the caller, or nullptr (logged "invalid path <name>") when it is not listed.
  static std::shared_ptr<IResource> Load(const std::string& path, engine::AssetType type);
  static std::shared_ptr<IResource> LoadAsync(const std::string& path, engine::AssetType type);
  // The cached handle without taking a reference; nullptr when not listed or not cached.
  static std::shared_ptr<IResource> GetResource(const std::string& assetName);

  // The bundles' step, then the pending handles' completion, last to first.
  static void Update();

  // Asset names protected from eviction (see the .cpp for how the two sets combine).
  static void SetPermanentCache(const std::vector<std::string>& assetNames);
  static void SetTempCache(const std::vector<std::string>& assetNames);

  // Unloads every handle and bundle. Nothing before the first Initialize.
  static void UnloadAll();

  // -- For tests ------------------------------------------------------------------------------

  // The next Initialize reports this error from its first Update, whatever the install holds
  // (the boot's failure path).
  static void SimulateStartError(std::string error) { s_simulated_error = std::move(error); }

  // -- Observations ---------------------------------------------------------------------------
  static size_t loadingCount() { return _loadingResources.size(); }
  // Frames stepped and unloads run since the process started.
  static long updateCount() { return s_updates; }
  static long unloadCount() { return s_unloads; }

  // Forgets everything without unloading (a fresh process, for tests).
  static void ResetForTests();

 private:
  static std::shared_ptr<IResource> DoLoad(const std::string& assetName, engine::AssetType type, bool async);

  static inline std::unordered_set<std::string> _permanentCache;
  // Shared with the cache once either set function has run: the set it protects.
  static inline std::shared_ptr<std::unordered_set<std::string>> _tempCache =
      std::make_shared<std::unordered_set<std::string>>();
  static inline std::vector<std::shared_ptr<IResource>> _loadingResources;
  static inline bool s_initialized = false;
  static inline std::string s_simulated_error;
  static inline long s_updates = 0;
  static inline long s_unloads = 0;
};

}  // namespace VizodivevidaVavev

// The boot names the front end without its namespace.
using VizodivevidaVavev::AssetsManager;
