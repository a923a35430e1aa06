// A scene: a named set of root objects, loaded from scene data or made at run time.
//
//   engine::Scene* s = engine::SceneManager::GetActiveScene();
//   s->name();                  // "SceneLogin"
//   s->GetRootGameObjects();    // the root objects in sibling order
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Owned by SceneManager; a Scene* lives until the scene is unloaded (hold a Handle<Scene>
// to notice). The objects kept across loads sit in a scene of their own,
// SceneManager::persistentScene(), which never counts as loaded.
class Scene final : public Object {
 public:
  static constexpr const char* kPersistentName = "DontDestroyOnLoad";

  ~Scene() override;

  bool isLoaded() const { return m_loaded; }
  int handle() const { return GetInstanceID(); }
  int rootCount() const { return static_cast<int>(m_roots.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class SceneData;

  explicit Scene(std::string name);

  // Destroys every root object now (OnDisable, OnDestroy), in sibling order.
  void DestroyAllObjects();
  void DestroyNow() override;

  std::vector<std::unique_ptr<GameObject>> m_roots;
  bool m_loaded = false;
};

}  // namespace engine
