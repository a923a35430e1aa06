/*
 * Keeps the loaded scenes in one process-wide state and changes it by loading, unloading, creating
 * and resetting scenes. Immediate and queued requests meet in LoadNow and UnloadNow, whose error
 * text is empty on success: the bool calls test it for emptiness, and ApplyPendingOperations
 * passes it to the waiting operation. Both settle every reason to refuse before touching the scene
 * list. They then update the list and the active pointer before object callbacks run, so a
 * callback that asks for the active scene finds one that is still listed.
 */
#include "engine/core/SceneManager.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneData.h"

namespace engine {

namespace {

// The scene is held by name, so an unload looks it up when the batch is applied, not when it was
// requested. An unload ignores mode.
struct PendingOperation {
  bool load;
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> operation;
};

struct SceneState {
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  // Kept apart from scenes, so a Single load that swaps the list out leaves these objects alone.
  std::unique_ptr<Scene> persistent;
  // Points into scenes without owning. Whoever removes a scene from the list must repoint or clear
  // it.
  Scene* active = nullptr;
  SceneManager::SceneSource source;
  std::vector<PendingOperation> pending;
};

SceneState& State() {
  static SceneState state;
  return state;
}

// A file that won't open gives nullopt, reported as an unknown scene; an empty file gives an empty
// text, which goes on to the parser.
std::optional<std::string> ReadSceneFile(const std::string& name) {
  std::ifstream in(Application::dataPath() + "/Scenes/" + name + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
  SceneState& state = State();
  auto fail = [&name](const std::string& why) {
    const std::string text = "Scene '" + name + "' couldn't be loaded: " + why;
    Log::Error(text);
    return text;
  };
  std::optional<std::string> text = state.source ? state.source(name) : ReadSceneFile(name);
  if (!text) return fail("the scene source has no such scene");
  nlohmann::json doc;
  if (std::string error = SceneData::Parse(*text, doc); !error.empty()) return fail(error);

  // Built while still outside the state: when Build fails, owned takes the half-made scene with it
  // and the loaded scenes stay as they were.
  std::unique_ptr<Scene> owned(new Scene(name));
  std::vector<GameObject*> roots;
  if (std::string error = SceneData::Build(doc, *owned, roots); !error.empty()) return fail(error);

  Graveyard::Scope scope;
  Scene* scene = owned.get();
  scene->m_loaded = true;
  std::vector<std::unique_ptr<Scene>> old;
  // Swapping keeps the old scenes alive while the new one takes their place. With A and B loaded,
  // a Single load of C leaves old = {A, B} and scenes = {C}.
  if (mode == LoadSceneMode::Single) old.swap(state.scenes);
  state.scenes.push_back(std::move(owned));
  if (mode == LoadSceneMode::Single || state.active == nullptr) state.active = scene;
  // The old scenes go before the new one wakes: their OnDisable and OnDestroy come first.
  for (const auto& s : old) {
    s->m_loaded = false;
    s->DestroyAllObjects();
  }
  old.clear();
  // Waking one root can destroy another that is still to come. A handle then reads null and is
  // skipped, where a raw pointer would dangle.
  std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
  for (const Handle<GameObject>& h : handles)
    if (GameObject* go = h.get()) go->ActivateTree();
  return {};
}

std::string SceneManager::UnloadNow(Scene* scene) {
  SceneState& state = State();
  auto it = state.scenes.begin();
  while (it != state.scenes.end() && it->get() != scene) ++it;
  // The scene is matched by address and not dereferenced until found, so a pointer to a scene
  // already removed ends here.
  if (scene == nullptr || it == state.scenes.end()) {
    const std::string text = "UnloadScene: the scene is not loaded";
    Log::Error(text);
    return text;
  }
  // Refusing the last scene also guarantees that front() below has something to return after the
  // erase.
  if (state.scenes.size() == 1) {
    const std::string text = "UnloadScene: unloading the last loaded scene '" + scene->name() + "' is not supported";
    Log::Error(text);
    return text;
  }
  Graveyard::Scope scope;
  // Ownership leaves the list first, so the scene outlives the erase and its objects can still be
  // destroyed through owned.
  std::unique_ptr<Scene> owned = std::move(*it);
  state.scenes.erase(it);
  if (state.active == scene) state.active = state.scenes.front().get();
  owned->m_loaded = false;
  owned->DestroyAllObjects();
  return {};
}

void SceneManager::SetSceneSource(SceneSource source) { State().source = std::move(source); }

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return LoadNow(name, mode).empty(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  State().pending.push_back({true, name, mode, operation});
  return operation;
}

bool SceneManager::UnloadScene(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (scene == nullptr) {
    Log::Error("UnloadScene: no loaded scene is named '" + name + "'");
    return false;
  }
  return UnloadNow(scene).empty();
}

bool SceneManager::UnloadScene(Scene* scene) { return UnloadNow(scene).empty(); }

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<AsyncOperation>();
  State().pending.push_back({false, name, LoadSceneMode::Single, operation});
  return operation;
}

void SceneManager::ApplyPendingOperations() {
  SceneState& state = State();
  if (state.pending.empty()) return;
  std::vector<PendingOperation> batch;
  // Callbacks run by this batch may queue more requests. They land in the emptied list and wait
  // for the next call, and the loop's iterators stay valid.
  batch.swap(state.pending);
  for (PendingOperation& p : batch) {
    std::string error;
    if (p.load) {
      error = LoadNow(p.name, p.mode);
    } else if (Scene* scene = GetSceneByName(p.name)) {
      error = UnloadNow(scene);
    } else {
      error = "UnloadSceneAsync: no loaded scene is named '" + p.name + "'";
      Log::Error(error);
    }
    // Completed on failure too, so a routine waiting on the operation isn't left hanging.
    p.operation->Complete(error);
  }
}

Scene* SceneManager::GetActiveScene() {
  SceneState& state = State();
  if (state.active == nullptr) {
    if (state.scenes.empty()) {
      std::unique_ptr<Scene> scene(new Scene("Untitled"));
      scene->m_loaded = true;
      state.scenes.push_back(std::move(scene));
    }
    state.active = state.scenes.front().get();
  }
  return state.active;
}

// Accepts listed scenes only: null and the persistent scene match nothing and leave the active one
// unchanged.
bool SceneManager::SetActiveScene(Scene* scene) {
  for (const auto& s : State().scenes) {
    if (s.get() == scene) {
      State().active = scene;
      return true;
    }
  }
  return false;
}

int SceneManager::sceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  const auto& scenes = State().scenes;
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[index].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& s : State().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::CreateScene(std::string name) {
  std::unique_ptr<Scene> scene(new Scene(std::move(name)));
  scene->m_loaded = true;
  Scene* raw = scene.get();
  State().scenes.push_back(std::move(scene));
  return raw;
}

bool SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
  if (go == nullptr || scene == nullptr || go->destroyed()) return false;
  if (go->transform()->parent() != nullptr) {
    Log::Error("MoveGameObjectToScene: only root objects can move", go);
    return false;
  }
  if (go->scene() == scene) return true;
  // Detach hands over ownership, and only the owner changes, so go stays valid. The scene pointers
  // of the whole tree are updated once the new scene holds it.
  std::unique_ptr<GameObject> owned = go->Detach();
  scene->m_roots.push_back(std::move(owned));
  go->SetSceneRecursive(scene);
  return true;
}

Scene* SceneManager::persistentScene(bool create) {
  SceneState& state = State();
  if (!state.persistent && create) state.persistent.reset(new Scene(Scene::kPersistentName));
  return state.persistent.get();
}

void SceneManager::Reset() {
  SceneState& state = State();
  Graveyard::Scope scope;
  state.pending.clear();
  // Callbacks during the teardown may make objects (and so an "Untitled" scene); repeat
  // until nothing is left.
  for (int round = 0; round < 4 && (!state.scenes.empty() || state.persistent); ++round) {
    std::vector<std::unique_ptr<Scene>> scenes;
    scenes.swap(state.scenes);
    std::unique_ptr<Scene> persistent = std::move(state.persistent);
    // Cleared before callbacks run, so GetActiveScene makes a fresh scene for the next round
    // instead of returning one being torn down.
    state.active = nullptr;
    for (const auto& s : scenes) {
      s->m_loaded = false;
      s->DestroyAllObjects();
    }
    if (persistent) persistent->DestroyAllObjects();
  }
  // Four rounds are the limit, so objects that callbacks keep making can't loop forever; what
  // remains is dropped here, along with requests queued during the teardown.
  state.scenes.clear();
  state.persistent.reset();
  state.active = nullptr;
  state.pending.clear();
}

}  // namespace engine
