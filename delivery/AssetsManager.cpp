// The asset front end.
#include "delivery/AssetsManager.h"

#include <algorithm>
#include <utility>

#include "delivery/Assets2BundleMapManager.h"
#include "delivery/AssetsCache.h"
#include "delivery/BundleAsset.h"
#include "delivery/BundleAssetAsync.h"
#include "delivery/Bundles.h"
#include "engine/core/Log.h"
#include "services/PathUtil.h"

namespace VizodivevidaVavev {

void AssetsManager::Initialize(SuccessHandler onSuccess, ErrorHandler onError) {
  s_initialized = true;
  Assets2BundleMapManager::Initialize();
  if (!s_simulated_error.empty()) {
    // The exchange empties the stored error, so it affects this one start and the next runs
    // normally.
    const std::string error = std::exchange(s_simulated_error, {});
    // Both handlers are replaced, so the error arrives whichever outcome Bundles reports. This
    // lambda has to copy onError before the assignment below replaces it.
    onSuccess = [onError, error] {
      if (onError) onError(error);
    };
    onError = [onError, error](const std::string&) {
      if (onError) onError(error);
    };
  }
  Bundles::Initialize(std::move(onSuccess), std::move(onError));
  // Each start returns the capacity to 128, undoing a Resize or a low-memory cut. It also puts an
  // empty protected set in force, so names in _tempCache protect nothing until one of the set
  // functions runs again.
  AssetsCache::Initialize(lruCacheCapacity);
}

std::shared_ptr<IResource> AssetsManager::Load(const std::string& path, engine::AssetType type) {
  return DoLoad(path, type, false);
}

std::shared_ptr<IResource> AssetsManager::LoadAsync(const std::string& path, engine::AssetType type) {
  return DoLoad(path, type, true);
}

// Both public loads end here. The cache is keyed by the listed path, not by the asset name. On a
// hit, type and async are ignored: the handle stays the kind it was first made as.
std::shared_ptr<IResource> AssetsManager::DoLoad(const std::string& assetName, engine::AssetType type, bool async) {
  const std::string* listed = Assets2BundleMapManager::GetAssetPath(assetName);
  const std::string* bundle_name = Assets2BundleMapManager::GetAssetBundleName(assetName);
  if (listed == nullptr || bundle_name == nullptr) {
    engine::Log::Error("invalid path " + assetName);
    return nullptr;
  }
  const std::string path = *listed;
  std::shared_ptr<IResource> res = AssetsCache::Get(path);
  if (res) {
    res->Retain();
  } else {
    std::shared_ptr<BundleAsset> made =
        async ? std::make_shared<BundleAssetAsync>() : std::make_shared<BundleAsset>();
    made->assetBundleName = *bundle_name;
    made->name = path;
    made->nameNoPath = PathUtil::FileNameWithoutExtension(assetName);
    made->assetType = type;
    // Load takes no arguments, so the fields that describe the asset are filled in before it.
    made->Load();
    made->Retain();
    res = made;
    // Holding the caller's reference, the new handle is never its own insertion's victim.
    AssetsCache::SetLRUCache(path, res);
  }
  // A cached handle is queued as well, because its new handlers run from its Update. A handle
  // requested twice before completing is in the list twice, and each finished turn removes one
  // entry.
  _loadingResources.push_back(res);
  return res;
}

std::shared_ptr<IResource> AssetsManager::GetResource(const std::string& assetName) {
  const std::string* path = Assets2BundleMapManager::GetAssetPath(assetName);
  if (path == nullptr) {
    engine::Log::Error("invalid path " + assetName);
    return nullptr;
  }
  return AssetsCache::Get(*path);
}

void AssetsManager::Update() {
  ++s_updates;
  Bundles::Update();
  // Last to first. Handlers may request more (appended past i, completed next frame) or
  // unload everything (the list shrinks under the walk).
  for (size_t i = _loadingResources.size(); i-- > 0;) {
    // The list got shorter than the walk expects. Setting i to the new size lets the loop's
    // decrement land on the new last entry: with i at 3 and two entries left, i becomes 2 and the
    // next turn handles index 1.
    if (i >= _loadingResources.size()) {
      if (_loadingResources.empty()) break;
      i = _loadingResources.size();
      continue;
    }
    // This copy keeps the handle alive while its own handlers change or empty the list.
    std::shared_ptr<IResource> res = _loadingResources[i];
    if (res->Update()) continue;
    // The index is used only if it still holds this handle. Otherwise the handle is searched for,
    // and if an unload already took it out, nothing is erased.
    if (i < _loadingResources.size() && _loadingResources[i] == res) {
      _loadingResources.erase(_loadingResources.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      auto it = std::find(_loadingResources.begin(), _loadingResources.end(), res);
      if (it != _loadingResources.end()) _loadingResources.erase(it);
    }
  }
}

// -- Protected sets ----------------------------------------------------------------------------
//
// The protected set is the last temporary set, plus the current permanent set, plus every
// permanent set given since that temporary set: a permanent set is added to the temporary
// one and stays there until the next SetTempCache.

namespace {

// Stores paths, because the cache asks its veto with paths as keys. Unlisted names are passed over
// without a log line.
void AddPaths(const std::vector<std::string>& names, std::unordered_set<std::string>& out) {
  for (const std::string& name : names)
    if (const std::string* path = Assets2BundleMapManager::GetAssetPath(name)) out.insert(*path);
}

}  // namespace

void AssetsManager::SetPermanentCache(const std::vector<std::string>& assetNames) {
  _permanentCache.clear();
  AddPaths(assetNames, _permanentCache);
  _tempCache->insert(_permanentCache.begin(), _permanentCache.end());
  // Handed over on each call, since AssetsCache::Initialize replaces the set in force with one of
  // its own.
  AssetsCache::SetPermanentCache(_tempCache);
}

void AssetsManager::SetTempCache(const std::vector<std::string>& assetNames) {
  _tempCache->clear();
  AddPaths(assetNames, *_tempCache);
  _tempCache->insert(_permanentCache.begin(), _permanentCache.end());
  AssetsCache::SetPermanentCache(_tempCache);
}

void AssetsManager::UnloadAll() {
  ++s_unloads;
  if (!s_initialized) return;
  // The list is moved out first, so anything Unload triggers can change _loadingResources without
  // disturbing this loop.
  std::vector<std::shared_ptr<IResource>> loading = std::move(_loadingResources);
  _loadingResources.clear();
  for (const auto& res : loading) res->Unload();
  _permanentCache.clear();
  _tempCache->clear();
  AssetsCache::Clear();
  Bundles::SafeUnload();
}

void AssetsManager::ResetForTests() {
  _permanentCache.clear();
  // A new set instead of a clear, so the one AssetsCache may still share is left as it is.
  _tempCache = std::make_shared<std::unordered_set<std::string>>();
  _loadingResources.clear();
  s_initialized = false;
  s_simulated_error.clear();
}

}  // namespace VizodivevidaVavev
