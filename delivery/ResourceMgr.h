// The resource front door: data files (patch folder first, then the packaged copy), object
// templates loaded in the background and instantiated, scene switches announced to the
// scripts, and script files run a few per frame.
//
//   ResourceMgr::GetFileRawData("Data/skill.rbin");          // patched copy first, or none
//   ResourceMgr::LoadPrefab("LoginPanel", canvas, [](engine::GameObject* panel) { ... });
//   ResourceMgr::LoadScene("SceneBattle", [] { /* loaded */ });   // "GameScene.OnEvent" first
//   AsyncLoader::Instance()->StartCoroutine(ResourceMgr::BatchLoadLuaAsync({}, 0, files, 2, done));
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Static, main thread only.
class ResourceMgr {
 public:
  ResourceMgr() = delete;

  // Told of the new instance of a template.
  using OnPrefabLoaded = std::function<void(engine::GameObject* instance)>;

  // The patched copy's full path when that file exists; none otherwise, and for a rooted
  // path or one with a ".." (or ".") segment, which could leave the patch folder.
  static std::optional<std::string> GetFileFullPath(const std::string& filepath);
  // The patched copy's bytes, else the packaged text resource named filepath exactly (the
  // resource is unloaded again at once), else none with the error "Failed to open <filepath>".
  static std::optional<std::vector<uint8_t>> GetFileRawData(const std::string& filepath);

  // Loads the template in the background; when it completes, unless a scene switch came
  // meanwhile, instantiates it under parent (at the scene's root when parent is absent or
  // destroyed), tags and names the instance, ties one reference to it and calls
  // onPrefabLoaded. The request's own reference is given back in every case. An unlisted
  // name or a missing template drops onPrefabLoaded without calling it.
  static void LoadPrefab(const std::string& prefabName, engine::Transform* parent, OnPrefabLoaded onPrefabLoaded);

  // Raises SceneVersion, then, in a routine on the persistent root object: calls
  // "GameScene.OnEvent"(active scene name, "OnLeave"), loads sceneName in single mode and
  // calls function once it is loaded (and drops it). Without a root object nothing loads.
  static void LoadScene(const std::string& sceneName, std::function<void()> function);

  // Runs the files with LuaStateMgr::DoFile, waiting 0.01 s after every numFilePerFrame-th
  // (never with 0), then calls func once and drops it. classList and numClassPerFrame are
  // accepted and unused. The caller starts the routine on the persistent root object.
  static engine::Routine BatchLoadLuaAsync(std::vector<std::string> classList, int numClassPerFrame,
                                           std::vector<std::string> fileList, int numFilePerFrame,
                                           std::function<void()> func);
};
