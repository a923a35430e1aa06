// Loading, unloading and finding scenes; the scene source that supplies their data.
//
//   engine::SceneManager::LoadScene("SceneLaunch");                 // at once, replacing the rest
//   auto op = engine::SceneManager::LoadSceneAsync("SceneLogin");   // applied in the next frame
//   co_await op;                                                    // in a routine
//   engine::SceneManager::GetActiveScene()->name();                 // "SceneLogin"
//   engine::SceneManager::SetSceneSource([](const std::string& name) {
//     return std::optional<std::string>(R"({"objects": [{"name": "A"}]})");
//   });
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  // The scene data (JSON, docs/scene-format.md) of a scene name, or nothing when unknown.
  using SceneSource = std::function<std::optional<std::string>(const std::string& name)>;

  // nullptr restores the default: the file "<Application::dataPath>/Scenes/<name>.json".
  static void SetSceneSource(SceneSource source);

  // Loads now. Single destroys every object not kept across loads (with OnDisable and
  // OnDestroy) and makes the new scene active; Additive adds it beside the others. A missing
  // or malformed scene logs an error, returns false, and changes nothing.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // The same, applied in the next frame's first phase; the operation is done then (failed,
  // with the error text, when the load failed).
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects and removes it. The last loaded scene cannot be unloaded.
  static bool UnloadScene(const std::string& name);
  static bool UnloadScene(Scene* scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  // The scene new objects go to; an empty "Untitled" scene is made when none is loaded.
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  // Loaded scenes, in load order (the objects kept across loads are not among them).
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  // The first loaded scene of that name, or nullptr.
  static Scene* GetSceneByName(std::string_view name);
  // A new empty loaded scene (not active).
  static Scene* CreateScene(std::string name);
  // Moves a root object (and its tree) to another loaded scene.
  static bool MoveGameObjectToScene(GameObject* go, Scene* scene);

  // The scene of the objects kept across loads; made on first use unless create is false.
  static Scene* persistentScene(bool create = true);

  // -- For the player -----------------------------------------------------------------
  static void ApplyPendingOperations();
  // Destroys every scene and its objects, forgets pending operations, keeps the source.
  static void Reset();

 private:
  // Each returns the error text (also logged), or an empty one.
  static std::string LoadNow(const std::string& name, LoadSceneMode mode);
  static std::string UnloadNow(Scene* scene);
};

}  // namespace engine
