// The bundle registry and its per-frame step.
#include "delivery/Bundles.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "delivery/BundleAsync.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/PathUtil.h"

namespace VizodivevidaVavev {

namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// -- Initialisation ----------------------------------------------------------------------------

void Bundles::Initialize(SuccessHandler onSuccess, ErrorHandler onError) {
  std::shared_ptr<Bundle> bundle = Load(engine::AssetBundleManifest::kBundleName, false);
  if (!bundle) return;
  bundle->AddCompleted([onSuccess = std::move(onSuccess),
                        onError = std::move(onError)](const std::shared_ptr<IResource>& res) {
    auto& handle = static_cast<Bundle&>(*res);
    std::string error = handle.error();
    engine::AssetBundleManifest* manifest = nullptr;
    if (error.empty()) {
      if (engine::AssetBundle* loaded = handle.assetBundle())
        manifest = loaded->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::kAssetName);
      if (manifest == nullptr)
        error = handle.name + " holds no " + engine::AssetBundleManifest::kAssetName;
    }
    if (!error.empty()) {
      if (onError) onError(error);
      return;
    }
    if (s_manifest && s_manifest.get() != manifest) engine::Resources::UnloadAsset(s_manifest.get());
    s_manifest = manifest;
    // The manifest outlives its bundle: only the bundle's file is closed.
    handle.assetBundle()->Unload(false);
    handle.asset = nullptr;
    handle.Release();
    if (onSuccess) onSuccess();
  });
}

// -- Loading -----------------------------------------------------------------------------------

std::string Bundles::GetBundleUrl(const std::string& bundleName) {
  // The doubled slash is part of the rule: the patch folder's paths are spelled this way.
  std::string patched = engine::Application::persistentDataPath() + "/patches/" + "/AssetBundle/" + bundleName;
  if (IsFile(patched)) return patched;
  return engine::Application::streamingAssetsPath() + "/AssetBundle/" + bundleName;
}

std::shared_ptr<Bundle> Bundles::Find(const std::string& path) {
  auto it = s_index.find(path);
  return it == s_index.end() ? nullptr : it->second;
}

std::shared_ptr<Bundle> Bundles::Load(const std::string& assetBundleName, bool asyncMode) {
  if (assetBundleName.empty()) {
    engine::Log::Error("asset bundle name == null");
    return nullptr;
  }
  const std::string path = GetBundleUrl(assetBundleName);
  if (std::shared_ptr<Bundle> found = Find(path)) {
    if (!found->unloaded()) {
      found->Retain();
      return found;
    }
    // Unloaded by SafeUnload and not yet collected: a spent handle, so a fresh one replaces
    // it; the old one leaves the registry now instead of at the next step.
    RemoveFromIndex(found);
    _bundles.erase(std::find(_bundles.begin(), _bundles.end(), found));
  }

  std::shared_ptr<Bundle> bundle = asyncMode ? std::make_shared<BundleAsync>() : std::make_shared<Bundle>();
  bundle->name = path;
  bundle->nameNoPath = PathUtil::WithoutExtension(assetBundleName);
  _bundles.push_back(bundle);
  s_index[path] = bundle;
  if (asyncMode) {
    _ready2Load.push_back(bundle);
  } else {
    bundle->Load();
  }
  LoadDependencies(*bundle, assetBundleName, asyncMode);
  bundle->Retain();
  return bundle;
}

std::vector<std::string> Bundles::GetAllDependencies(const std::string& bundle) {
  if (!s_manifest) return {};
  return s_manifest->GetAllDependencies(bundle);
}

void Bundles::LoadDependencies(Bundle& bundle, const std::string& assetBundleName, bool asyncMode) {
  for (const std::string& dep : GetAllDependencies(assetBundleName)) {
    if (std::shared_ptr<Bundle> handle = Load(dep, asyncMode)) bundle.dependencies.push_back(std::move(handle));
  }
}

void Bundles::UnloadDependencies(Bundle& bundle) {
  for (const auto& dep : bundle.dependencies) dep->Release();
  bundle.dependencies.clear();
}

void Bundles::SetCacheConfig(const std::vector<std::string>& bundleNames) {
  _cachesConfig = std::unordered_set<std::string>(bundleNames.begin(), bundleNames.end());
}

void Bundles::CompleteNow(Bundle& bundle) {
  for (const auto& dep : bundle.dependencies) dep->CompleteNow();
  bundle.CompleteNow();
}

void Bundles::Unqueue(const Bundle* bundle) {
  auto it = std::find_if(_ready2Load.begin(), _ready2Load.end(),
                         [bundle](const auto& queued) { return queued.get() == bundle; });
  if (it != _ready2Load.end()) _ready2Load.erase(it);
}

// -- The per-frame step ------------------------------------------------------------------------

void Bundles::Update() {
  // 1. Start queued loads while slots are free.
  while (!_ready2Load.empty() && _loading.size() < static_cast<size_t>(MAX_LOAD_SIZE_PERFREME)) {
    std::shared_ptr<Bundle> next = std::move(_ready2Load.front());
    _ready2Load.pop_front();
    next->Load();
    _loading.push_back(std::move(next));
  }

  // 2. Drop finished loads. One seen finished in step 3 keeps its slot until here, next frame.
  for (size_t i = _loading.size(); i-- > 0;) {
    const LoadState state = _loading[i]->loadState;
    if (state == LoadState::Loaded || state == LoadState::Unload)
      _loading.erase(_loading.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // 3. Complete every bundle and collect the unreferenced ones. Handlers may register new
  // bundles: they land past i and wait for the next step.
  for (size_t i = _bundles.size(); i-- > 0;) {
    std::shared_ptr<Bundle> bundle = _bundles[i];
    const bool pending = bundle->Update();
    if (pending || !bundle->IsUnused() || _cachesConfig.count(bundle->nameNoPath) != 0) continue;
    // A handler may have removed entries; find this one again before erasing.
    if (i >= _bundles.size() || _bundles[i] != bundle) {
      auto it = std::find(_bundles.begin(), _bundles.end(), bundle);
      if (it == _bundles.end()) continue;
      i = static_cast<size_t>(it - _bundles.begin());
    }
    _unusedBundles.push_back(bundle);
    UnloadDependencies(*bundle);
    RemoveFromIndex(bundle);
    _bundles.erase(_bundles.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // 4. Unload what was collected, after the walk, so the walked list is not changed under it.
  std::vector<std::shared_ptr<Bundle>> unused = std::move(_unusedBundles);
  _unusedBundles.clear();
  for (const auto& bundle : unused) bundle->Unload();
}

void Bundles::SafeUnload() {
  _ready2Load.clear();
  for (const auto& bundle : _loading) bundle->Unload();
  _loading.clear();
  for (const auto& bundle : _bundles) UnloadDependencies(*bundle);
  for (const auto& bundle : _bundles) bundle->Unload();
}

void Bundles::RemoveFromIndex(const std::shared_ptr<Bundle>& bundle) {
  auto it = s_index.find(bundle->name);
  if (it != s_index.end() && it->second == bundle) s_index.erase(it);
}

void Bundles::ResetForTests() {
  _cachesConfig.clear();
  _bundles.clear();
  s_index.clear();
  _ready2Load.clear();
  _loading.clear();
  _unusedBundles.clear();
  s_manifest = nullptr;
}

}  // namespace VizodivevidaVavev
