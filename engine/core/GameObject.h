// Scene objects: a name, active flags, layer and tag, a transform and components.
//
//   GameObject* hero = engine::GameObject::Create("Hero");          // root of the active scene
//   GameObject* hand = engine::GameObject::Create("Hand", hero->transform());
//   auto* mover = hero->AddComponent<Mover>();
//   hero->GetComponentInChildren<Mover>();                           // mover
//   engine::GameObject::Find("Hero/Hand");                           // hand
//   hero->SetActive(false);                                          // OnDisable on mover
//   engine::Object::Destroy(hero);                                   // gone at the end of the frame
//
// Ownership: scenes own their root objects, transforms own their children, game objects own
// their components. Everyone else holds Handle<T>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Record.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
 public:
  static constexpr const char* kDefaultName = "New Game Object";
  static constexpr const char* kUntagged = "Untagged";

  // A new active object under parent, or at the root of the active scene.
  static GameObject* Create(std::string name = kDefaultName, Transform* parent = nullptr);
  // A new active object at the root of the given scene.
  static GameObject* Create(std::string name, Scene* scene);

  // The first active object bearing that name, searched through the loaded scenes in load
  // order and then the objects kept across loads. A name with '/' is a path from a root
  // object ("/Canvas/Panel" or "Canvas/Panel"). nullptr when there is none.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  void set_name(std::string name) override;
  Transform* transform() const { return m_transform; }
  Scene* scene() const { return m_scene; }

  bool activeSelf() const { return m_active_self; }
  bool activeInHierarchy() const { return m_active_in_hierarchy; }
  void SetActive(bool active);

  int layer() const { return m_layer; }
  // 0 to 31; other values are refused with an error line.
  void set_layer(int layer);
  const std::string& tag() const { return m_tag; }
  void set_tag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  // Marked as not moving: static batching may merge its mesh (StaticBatching::Combine).
  bool isStatic = false;

  // -- Components -----------------------------------------------------------------------

  // A new T on this object: Awake and OnEnable run now when the object is active. Adding a
  // RectTransform replaces a plain Transform (keeping placement, parent and children).
  // nullptr while the object is being destroyed.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
  }
  // By registry entry (scene data, scripts). nullptr when the type has no factory.
  Component* AddComponent(const ComponentType& type);

  // The first component that is a T, or nullptr. No allocation.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return m_transform;
    } else {
      for (const auto& c : m_components)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
      return nullptr;
    }
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // This object first, then its descendants depth first in sibling order; inactive objects
  // only when include_inactive.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !m_active_in_hierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < m_transform->childCount(); ++i)
      if (T* t = m_transform->GetChild(i)->gameObject()->GetComponentInChildren<T>(include_inactive))
        return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !m_active_in_hierarchy) return;
    GetComponents(out);
    for (int i = 0; i < m_transform->childCount(); ++i)
      m_transform->GetChild(i)->gameObject()->GetComponentsInChildren(out, include_inactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, include_inactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const {
    for (const GameObject* go = this; go != nullptr; go = go->parentObject())
      if (include_inactive || go->m_active_in_hierarchy)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  // By registered type name (a base type's name matches derived components too).
  Component* GetComponent(std::string_view type_name) const;

  int componentCount() const { return static_cast<int>(m_components.size()); }
  Component* GetComponentAtIndex(int index) const;
  int GetComponentIndex(const Component* component) const;

  // -- Calls by method name ------------------------------------------------------------

  // Calls the method registered under that name on every component of this object (enabled
  // or not), with value when the method takes a text. Inactive objects receive nothing. A
  // missing receiver is no error unless options say RequireReceiver. Returns whether any
  // component received it.
  bool SendMessage(std::string_view method, const std::string& value = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  // -- Building trees without callbacks ------------------------------------------------

  // While one is alive, new components and activation changes run no callbacks; the builder
  // then calls ActivateTree on each root it made (scene loads, Instantiate).
  class DeferActivation {
   public:
    DeferActivation() { ++s_defer_depth; }
    ~DeferActivation() { --s_defer_depth; }
    DeferActivation(const DeferActivation&) = delete;
    DeferActivation& operator=(const DeferActivation&) = delete;
  };
  static bool activationDeferred() { return s_defer_depth > 0; }
  // Runs the callbacks that are due for this object and its descendants (Awake, OnEnable).
  void ActivateTree();

  bool destroying() const { return m_destroying; }

 private:
  friend class Transform;
  friend class RectTransform;
  friend class Scene;
  friend class SceneManager;
  friend class Component;

  explicit GameObject(std::string name);

  GameObject* parentObject() const;
  // Takes this object out of its owner (parent transform or scene).
  std::unique_ptr<GameObject> Detach();
  void SetSceneRecursive(Scene* scene);
  // Recomputes activeInHierarchy below a parent whose flag is parent_active and runs the
  // callbacks of every object whose flag changed.
  void UpdateActiveInHierarchy(bool parent_active);
  void CollectHierarchyChanges(bool parent_active, std::vector<GameObject*>& changed);
  void RefreshComponents();
  void CollectSubtree(std::vector<GameObject*>& out);
  Transform* ReplaceTransform(const ComponentType& type);

  void DestroyNow() override;
  void KeepAcrossLoads() override;
  Object* CloneObject(Transform* parent, bool world_position_stays) const override;

  static inline int s_defer_depth = 0;

  std::vector<std::unique_ptr<Component>> m_components;  // [0] is the transform
  Transform* m_transform = nullptr;
  Scene* m_scene = nullptr;
  bool m_active_self = true;
  bool m_active_in_hierarchy = true;
  bool m_destroying = false;
  int m_layer = 0;
  std::string m_tag = kUntagged;
};

// -- Component forwards ------------------------------------------------------------------

template <class T>
T* Component::GetComponent() const {
  return m_game_object->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return m_game_object->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return m_game_object->GetComponentInChildren<T>(include_inactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool include_inactive) const {
  return m_game_object->GetComponentsInChildren<T>(include_inactive);
}
template <class T>
T* Component::GetComponentInParent(bool include_inactive) const {
  return m_game_object->GetComponentInParent<T>(include_inactive);
}

// -- Reference fields ----------------------------------------------------------------------

template <class T>
std::string FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_base_of_v<SceneAsset, T>>>::FromJson(
    const nlohmann::json& j, Handle<T>& h, FieldContext& ctx) {
  std::string error;
  // An asset (a material, a shader) may also be named: the scene's assets find it.
  if constexpr (!std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>) {
    if (j.is_string()) {
      T* asset = dynamic_cast<T*>(SceneAssets::Find(j.get<std::string>()));
      if (asset == nullptr && !SceneAssets::lenient()) return "no asset '" + j.get<std::string>() + "' of the field's type";
      h = asset;
      return {};
    }
  }
  Object* object = ctx.ReadReference(j, error);
  if (!error.empty()) return error;
  if (object == nullptr) {
    h = nullptr;
    return {};
  }
  if (T* t = dynamic_cast<T*>(object)) {
    h = t;
    return {};
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      if (T* t = go->GetComponent<T>()) {
        h = t;
        return {};
      }
      return "object '" + go->name() + "' has no component of the field's type";
    }
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(object)) {
      h = c->gameObject();
      return {};
    }
  }
  return "reference to an object of another type";
}

}  // namespace engine
