// The resource front door.
#include "delivery/ResourceMgr.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "delivery/AssetsManager.h"
#include "delivery/PrefabTag.h"
#include "delivery/SceneVersion.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "scripting/AsyncLoader.h"
#include "scripting/LuaStateMgr.h"
#include "services/PathUtil.h"

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Gives the request's reference back however the completion ends.
struct ReleaseOnExit {
  VizodivevidaVavev::IResource& res;
  ~ReleaseOnExit() { res.Release(); }
};

engine::Routine LoadSceneRoutine(std::string sceneName, std::function<void()> function) {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  LuaStateMgr::Instance().CallFunction("GameScene.OnEvent", active ? active->name() : std::string(),
                                       std::string("OnLeave"));
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
  co_await load;
  std::function<void()> once = std::move(function);
  function = nullptr;
  if (once) once();
}

}  // namespace

// -- Data files --------------------------------------------------------------------------------

std::optional<std::string> ResourceMgr::GetFileFullPath(const std::string& filepath) {
  if (!engine::Resources::IsSafeRelativePath(filepath)) return std::nullopt;
  std::string path = PathUtil::GetPatchPath("/" + filepath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

std::optional<std::vector<uint8_t>> ResourceMgr::GetFileRawData(const std::string& filepath) {
  if (engine::Resources::IsSafeRelativePath(filepath)) {
    if (std::optional<std::string> full = GetFileFullPath(filepath)) {
      std::vector<uint8_t> bytes;
      if (ReadWholeFile(*full, bytes)) return bytes;
    }
    // The packaged copy answers only to its exact name: the engine would also try added
    // extensions, which would let "assetlist" stand for "assetlist.txt".
    const std::string exact = engine::Resources::root() + "/" + filepath;
    if (engine::Resources::FindFile(filepath, engine::AssetType::TextAsset) == exact) {
      if (auto* text = engine::Resources::Load<engine::TextAsset>(filepath)) {
        std::vector<uint8_t> bytes = text->bytes();
        engine::Resources::UnloadAsset(text);
        if (!bytes.empty()) return bytes;
      }
    }
  }
  engine::Log::Error("Failed to open " + filepath);
  return std::nullopt;
}

// -- Templates ---------------------------------------------------------------------------------

void ResourceMgr::LoadPrefab(const std::string& prefabName, engine::Transform* parent,
                             OnPrefabLoaded onPrefabLoaded) {
  // Registered, the tag's field travels into copies of the instance, where the game
  // library looks for it.
  static const bool tag_registered = (PrefabTag::RegisterComponentType(), true);
  (void)tag_registered;
  std::shared_ptr<VizodivevidaVavev::IResource> res =
      AssetsManager::LoadAsync(prefabName, engine::AssetType::GameObject);
  // Unlisted (already logged): no completion will come, so the callback is dropped here.
  if (!res) return;
  const int32_t version = SceneVersion::CurrentVersion();
  engine::Handle<engine::Transform> parent_handle(parent);
  res->AddCompleted([prefabName, version, parent_handle, onPrefabLoaded = std::move(onPrefabLoaded)](
                        const std::shared_ptr<VizodivevidaVavev::IResource>& done) {
    ReleaseOnExit release{*done};
    if (SceneVersion::CurrentVersion() != version) return;
    auto* tmpl = dynamic_cast<engine::GameObjectTemplate*>(done->asset.get());
    if (tmpl == nullptr) {
      engine::Log::Error("LoadPrefab: no template could be loaded for " + prefabName);
      return;
    }
    engine::GameObject* instance = tmpl->Instantiate(parent_handle.get());
    if (instance == nullptr) return;  // the engine logged why
    instance->AddComponent<PrefabTag>()->name = prefabName;
    done->Require(instance);
    instance->set_name(PathUtil::FileNameWithoutExtension(done->name));
    if (onPrefabLoaded) onPrefabLoaded(instance);
  });
}

// -- Scenes and script batches -----------------------------------------------------------------

void ResourceMgr::LoadScene(const std::string& sceneName, std::function<void()> function) {
  SceneVersion::Update();
  AppAsyncLoader* host = AsyncLoader::Instance();
  if (host == nullptr) {
    engine::Log::Error("LoadScene " + sceneName + ": there is no persistent root object to load it from");
    return;
  }
  host->StartCoroutine(LoadSceneRoutine(sceneName, std::move(function)));
}

engine::Routine ResourceMgr::BatchLoadLuaAsync(std::vector<std::string> classList, int numClassPerFrame,
                                               std::vector<std::string> fileList, int numFilePerFrame,
                                               std::function<void()> func) {
  (void)classList;
  (void)numClassPerFrame;
  int done = 0;
  for (const std::string& file : fileList) {
    LuaStateMgr::Instance().DoFile(file);
    ++done;
    if (numFilePerFrame != 0 && done % numFilePerFrame == 0) co_await engine::WaitForSeconds{0.01f};
  }
  std::function<void()> once = std::move(func);
  func = nullptr;
  if (once) once();
}
