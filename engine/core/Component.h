// The base of everything attached to a game object.
//
//   auto* mover = go->AddComponent<Mover>();
//   mover->gameObject();              // go
//   mover->transform();               // go->transform()
//   mover->GetComponent<Mover>();     // mover: forwards to the game object
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ComponentType;
class GameObject;
class Transform;
enum class SendMessageOptions;

class Component : public Object {
 public:
  // The owner; a component is always attached (it is created by AddComponent).
  GameObject* gameObject() const { return m_game_object; }
  // The owner's transform, kept here so per-frame code reaches it without the owner.
  Transform* transform() const { return m_transform; }
  const ComponentType& componentType() const { return *m_type; }

  // Forwards to the game object (defined in GameObject.h).
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  bool SendMessage(std::string_view method, const std::string& value = {});
  bool SendMessage(std::string_view method, const std::string& value, SendMessageOptions options);

 protected:
  Component() = default;

  // True from the start of its destruction: callbacks may still run, nothing restarts it.
  bool destroying() const { return m_destroying; }

 private:
  friend class GameObject;
  friend class SceneData;
  friend class Transform;
  friend class RectTransform;

  // Hooks of the game object's lifecycle; only behaviours have callbacks to run.
  // Brings the component in line with its object's active state and its own enabled flag.
  virtual void Refresh() {}
  // The last callbacks before the component goes (OnDestroy, for behaviours).
  virtual void Teardown() {}
  virtual void ParentChanged() {}
  // The object's rect changed size or shape (a move alone is no change).
  virtual void RectDimensionsChanged() {}

  void DestroyNow() override;
  void KeepAcrossLoads() override;
  Object* CloneObject(Transform* parent, bool world_position_stays) const override;

  GameObject* m_game_object = nullptr;
  Transform* m_transform = nullptr;  // follows GameObject::ReplaceTransform
  const ComponentType* m_type = nullptr;
  bool m_destroying = false;
};

}  // namespace engine
