/*
 * Keeps the root objects of a scene and destroys them in sibling order on request; destroying a
 * scene directly only logs an error.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : Object(std::move(name)) {}

// Defined here because deleting the elements of m_roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(m_roots.size());
  for (const auto& go : m_roots) out.push_back(go.get());
  return out;
}

void Scene::DestroyAllObjects() {
  Graveyard::Scope scope;
  // Callbacks may add roots while others go; repeat while that makes progress.
  size_t before = m_roots.size() + 1;
  while (!m_roots.empty() && m_roots.size() < before) {
    before = m_roots.size();
    // Handles instead of pointers, since a callback may destroy a later root of this snapshot
    // before its turn.
    std::vector<Handle<GameObject>> roots;
    for (const auto& go : m_roots) roots.emplace_back(go.get());
    for (const Handle<GameObject>& h : roots)
      if (GameObject* go = h.get()) Object::DestroyImmediate(go);
  }
}

void Scene::DestroyNow() {
  Log::Error("a scene is not destroyed: unload it through SceneManager", this);
}

}  // namespace engine
