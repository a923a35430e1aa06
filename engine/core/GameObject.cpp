/*
 * Implements the life of a game object: creation, search, activation, components, messages and
 * destruction. Ownership forms a tree: a scene owns its root objects, an object owns its
 * components, and the transform among them owns the child objects, so moving an object means
 * moving its unique_ptr between lists. Code that runs component callbacks first updates the flags
 * it depends on, then walks a list of handles taken beforehand, because a callback may add or
 * destroy objects and components. While activationDeferred() holds, flags still change but no
 * component is refreshed; ActivateTree later refreshes a whole subtree.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TransformReplacements.h"

#include <exception>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Graveyard.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TreeChanges.h"

namespace engine {

// -- Creation -----------------------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  // The transform is built here rather than through AddComponent, which never adds one. It takes
  // index 0 of m_components, and ReplaceTransform relies on finding it there.
  auto transform = std::make_unique<Transform>();
  transform->m_game_object = this;
  transform->m_transform = transform.get();
  transform->m_type = &ComponentType::Of<Transform>();
  transform->Object::set_name(this->name());
  m_transform = transform.get();
  m_components.push_back(std::move(transform));
}

// The components are popped one by one because a vector does not promise the order in which it
// destroys its elements.
GameObject::~GameObject() {
  // Last component first, the transform (and with it the children) last.
  while (!m_components.empty()) m_components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  if (parent == nullptr) return Create(std::move(name), SceneManager::GetActiveScene());
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  GameObject* parent_object = parent->gameObject();
  go->m_scene = parent_object->m_scene;
  // The state is copied directly, without callbacks: the new object has only its transform, so
  // there is nothing else to wake.
  go->m_active_in_hierarchy = parent_object->m_active_in_hierarchy;
  go->m_transform->m_parent = parent;
  parent->m_children.push_back(std::move(owned));
  TreeChanges::Note();
  return go;
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
  if (scene == nullptr) scene = SceneManager::GetActiveScene();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->m_scene = scene;
  scene->m_roots.push_back(std::move(owned));
  return go;
}

// -- Finding ------------------------------------------------------------------------------

namespace {

// Depth-first search, an object before its children. An inactive object ends its branch, since
// nothing below it can be active in the hierarchy.
GameObject* FindInTree(GameObject* go, std::string_view name) {
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name() == name) return go;
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (GameObject* found = FindInTree(t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

GameObject* FindByPath(Scene* scene, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // For "/UI/Panel/Button" the leading slash is already gone, so root_name is "UI" and
  // "Panel/Button" is left for Transform::Find. Without a further slash, as in "/Menu", only roots
  // can match, whereas a plain "Menu" is searched for at any depth.
  const size_t slash = path.find('/');
  const std::string_view root_name = path.substr(0, slash);
  for (GameObject* root : scene->GetRootGameObjects()) {
    if (root->name() != root_name || !root->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    // A miss or an inactive hit does not end the search: another root of the same name may still
    // hold the path.
    if (t != nullptr && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  const bool is_path = name.find('/') != std::string_view::npos;
  // Used for each loaded scene in order and then for the persistent scene; the null check covers
  // the case where there is none.
  auto search = [&](Scene* scene) -> GameObject* {
    if (scene == nullptr) return nullptr;
    if (is_path) return FindByPath(scene, name);
    for (GameObject* root : scene->GetRootGameObjects())
      if (GameObject* found = FindInTree(root, name)) return found;
    return nullptr;
  };
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    if (GameObject* found = search(SceneManager::GetSceneAt(i))) return found;
  return search(SceneManager::persistentScene(false));
}

// -- Properties ---------------------------------------------------------------------------

void GameObject::set_name(std::string name) {
  Object::set_name(std::move(name));
  // Components bear their object's name (it is what the log shows for them).
  for (const auto& c : m_components) c->Object::set_name(this->name());
}

void GameObject::set_layer(int layer) {
  // A layer out of range is logged and the old layer stays.
  if (layer < 0 || layer >= LayerMask::kLayerCount) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
    return;
  }
  m_layer = layer;
}

GameObject* GameObject::parentObject() const {
  Transform* parent = m_transform->parent();
  return parent ? parent->gameObject() : nullptr;
}

// -- Activation ---------------------------------------------------------------------------

void GameObject::SetActive(bool active) {
  if (m_active_self == active) return;
  m_active_self = active;
  GameObject* parent = parentObject();
  // A root counts as having an active parent. Under an inactive parent, SetActive(true) only
  // changes m_active_self: the combined flag is still false, so nothing is collected and no
  // callback runs.
  UpdateActiveInHierarchy(parent ? parent->m_active_in_hierarchy : true);
}

void GameObject::CollectHierarchyChanges(bool parent_active, std::vector<GameObject*>& changed) {
  const bool now = parent_active && m_active_self;
  // The children's flags depend on this one and on their own m_active_self, so when this one stays
  // the same the whole branch can be skipped.
  if (now == m_active_in_hierarchy) return;
  TreeChanges::Note();
  m_active_in_hierarchy = now;
  changed.push_back(this);
  for (const auto& child : m_transform->m_children) child->CollectHierarchyChanges(now, changed);
}

void GameObject::UpdateActiveInHierarchy(bool parent_active) {
  std::vector<GameObject*> changed;
  CollectHierarchyChanges(parent_active, changed);
  if (changed.empty() || activationDeferred()) return;
  // Every flag is right before the first callback runs; then parents before children.
  Graveyard::Scope scope;
  // A callback may destroy objects later in the list; their handles then give null and they are
  // skipped, where raw pointers would dangle.
  std::vector<Handle<GameObject>> handles(changed.begin(), changed.end());
  for (const Handle<GameObject>& h : handles)
    if (GameObject* go = h.get()) go->RefreshComponents();
}

void GameObject::RefreshComponents() {
  // A snapshot, because Refresh can run callbacks that add components and so reallocate
  // m_components. Components added meanwhile are not visited here; AddComponent refreshes them
  // itself.
  std::vector<Handle<Component>> components;
  components.reserve(m_components.size());
  for (const auto& c : m_components) components.emplace_back(c.get());
  for (const Handle<Component>& h : components)
    if (Component* c = h.get()) c->Refresh();
}

// Lists this object and all its descendants, active or not, parents before children. The pointers
// are raw, so they hold only until something in the tree is freed.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (const auto& child : m_transform->m_children) child->CollectSubtree(out);
}

// Refreshes every object of the subtree, unlike UpdateActiveInHierarchy, which visits only those
// whose flag has just changed.
void GameObject::ActivateTree() {
  if (activationDeferred()) return;
  Graveyard::Scope scope;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
  for (const Handle<GameObject>& h : handles)
    if (GameObject* go = h.get()) go->RefreshComponents();
}

// -- Components ---------------------------------------------------------------------------

Component* GameObject::AddComponent(const ComponentType& type) {
  if (m_destroying) {
    Log::Error("AddComponent: '" + name() + "' is being destroyed", this);
    return nullptr;
  }
  // There is one entry per type, so comparing addresses is enough to identify it.
  if (&type == &ComponentType::Of<Transform>()) return m_transform;
  if (&type == &ComponentType::Of<RectTransform>()) return ReplaceTransform(type);
  if (type.disallowMultiple()) {
    for (const auto& c : m_components) {
      // A component of a derived type counts as one of this type too. The reverse does not hold:
      // an existing base component does not block a derived type.
      if (c->componentType().IsA(type)) {
        Log::Error("AddComponent: '" + name() + "' already has a " + type.name() +
                       ", and an object carries at most one",
                   this);
        return nullptr;
      }
    }
  }
  // Requirements are added through this same method, so their own requirements come first. If a
  // later step fails, the ones already added stay on the object.
  for (const ComponentType* required : type.requiredTypes()) {
    bool present = required == &ComponentType::Of<Transform>();
    for (const auto& c : m_components) present = present || c->componentType().IsA(*required);
    if (!present && AddComponent(*required) == nullptr) {
      Log::Error("AddComponent: " + type.name() + " needs a " + required->name() + ", which cannot be added", this);
      return nullptr;
    }
  }
  std::unique_ptr<Component> owned;
  // Stands when Create() returns null without throwing; an exception replaces it with its own
  // text.
  std::string why = "it has no factory";
  try {
    owned = type.Create();
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!owned) {
    Log::Error("AddComponent: component type '" + type.name() + "' cannot be created: " + why, this);
    return nullptr;
  }
  // Catches other types derived from Transform, which the two address checks above let through.
  // The new instance is freed with owned.
  if (dynamic_cast<Transform*>(owned.get()) != nullptr) {
    Log::Error("AddComponent: an object has one transform", this);
    return nullptr;
  }
  Component* c = owned.get();
  // The links and the name must be set before Refresh, whose callbacks may already use them.
  c->m_game_object = this;
  c->m_transform = m_transform;
  c->m_type = &type;
  c->Object::set_name(name());
  m_components.push_back(std::move(owned));
  TreeChanges::Note();
  if (activationDeferred()) return c;
  Graveyard::Scope scope;
  c->Refresh();
  // The component's own callbacks may have destroyed it, in which case the caller gets null. The
  // check runs while scope is still open.
  return c->destroyed() ? nullptr : c;
}

// Swaps the plain transform for a rectangular one that takes over its parent, children and local
// placement. An object that already has one keeps it, so repeated calls change nothing.
Transform* GameObject::ReplaceTransform(const ComponentType& type) {
  if (m_transform->m_is_rect) return m_transform;
  TreeChanges::Note();
  std::unique_ptr<Component> owned = type.Create();
  // The cast holds because AddComponent, the caller, passes only the RectTransform entry.
  auto* fresh = static_cast<Transform*>(owned.get());
  Transform* old = m_transform;
  fresh->m_game_object = this;
  fresh->m_type = &type;
  fresh->Object::set_name(name());
  fresh->m_parent = old->m_parent;
  // Moving the list also moves ownership of the children; left in the old transform, they would be
  // destroyed with it.
  fresh->m_children = std::move(old->m_children);
  for (const auto& child : fresh->m_children) child->m_transform->m_parent = fresh;
  fresh->m_local_position = old->m_local_position;
  fresh->m_local_rotation = old->m_local_rotation;
  fresh->m_local_scale = old->m_local_scale;
  fresh->LocalPositionWritten();
  for (const auto& child : fresh->m_children) {
    // Cleared first so that MarkDirty starts from the same state for every child, whether or not
    // it was dirty before.
    child->m_transform->m_dirty = false;
    child->m_transform->MarkDirty();
    child->m_transform->ParentRectChanged();
  }
  std::unique_ptr<Component> old_owned = std::move(m_components[0]);
  // The new transform takes the old one's slot, so index 0 remains the transform and the other
  // components keep their indices.
  m_components[0] = std::move(owned);
  m_transform = fresh;
  fresh->m_transform = fresh;
  // Code that still holds the old transform reaches the new one through this link.
  old->m_transform = fresh;
  for (const auto& c : m_components) c->m_transform = fresh;
  ++transform_replacements::count;
  old_owned->MarkDestroyed();
  // The old transform is not freed directly but handed to the graveyard, already marked as
  // destroyed.
  Graveyard::Bury(std::move(old_owned));
  return fresh;
}

Component* GameObject::GetComponent(std::string_view type_name) const {
  const ComponentType* wanted = ComponentType::Find(type_name);
  if (wanted == nullptr) return nullptr;
  if (wanted == &ComponentType::Of<Transform>()) return m_transform;
  // The first component in order whose type is the wanted one or derives from it wins, so a base
  // type's name also finds derived components. An unknown name has already returned null.
  for (const auto& c : m_components)
    for (const ComponentType* t = &c->componentType(); t != nullptr; t = t->base())
      if (t == wanted) return c.get();
  return nullptr;
}

Component* GameObject::GetComponentAtIndex(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  return m_components[index].get();
}

// Returns the position that GetComponentAtIndex takes, or -1 when the component is not on this
// object; 0 is the transform.
int GameObject::GetComponentIndex(const Component* component) const {
  for (size_t i = 0; i < m_components.size(); ++i)
    if (m_components[i].get() == component) return static_cast<int>(i);
  return -1;
}

// -- Messages -----------------------------------------------------------------------------

bool GameObject::SendMessage(std::string_view method, const std::string& value, SendMessageOptions options) {
  bool received = false;
  // An inactive object receives nothing, so with RequireReceiver the call logs an error even if a
  // component has the method.
  if (m_active_in_hierarchy) {
    Graveyard::Scope scope;
    // Handles again: a receiver may destroy components that are still waiting for their turn.
    std::vector<Handle<Component>> components;
    for (const auto& c : m_components) components.emplace_back(c.get());
    for (const Handle<Component>& h : components) {
      Component* c = h.get();
      if (c == nullptr) continue;
      const MethodInfo* m = c->componentType().FindMethod(method);
      if (m == nullptr) continue;
      // Set before the call, so a method that throws still counts as a receiver. The exception is
      // logged and the remaining components still get the message.
      received = true;
      try {
        m->call(*c, value);
      } catch (const std::exception& e) {
        Log::Error(e.what(), this);
      } catch (...) {
        Log::Error("unknown exception in " + std::string(method), this);
      }
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(method) + " has no receiver!", this);
  return received;
}

// -- Ownership and lifetime ---------------------------------------------------------------

std::unique_ptr<GameObject> GameObject::Detach() {
  TreeChanges::Note();
  auto& list = m_transform->SiblingList();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      // Ownership is taken before the erase, which would otherwise destroy the object.
      std::unique_ptr<GameObject> self = std::move(*it);
      list.erase(it);
      m_transform->m_parent = nullptr;
      return self;
    }
  }
  return nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  m_scene = scene;
  for (const auto& child : m_transform->m_children) child->SetSceneRecursive(scene);
}

void GameObject::DestroyNow() {
  // Ends a second call on an object already being destroyed, such as one made from its own
  // callbacks or for a child of a dying tree.
  if (m_destroying) return;
  Graveyard::Scope scope;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  std::vector<Handle<Component>> components;
  // The whole tree is marked before any callback runs, so AddComponent refuses every object in it
  // from here on.
  for (GameObject* go : subtree) {
    go->m_destroying = true;
    for (const auto& c : go->m_components) {
      c->m_destroying = true;
      components.emplace_back(c.get());
    }
  }
  // OnDisable for all, then OnDestroy for all, parents before children.
  for (const Handle<Component>& h : components)
    if (Component* c = h.get()) c->Refresh();
  for (const Handle<Component>& h : components)
    if (Component* c = h.get()) c->Teardown();
  // Objects added below during the callbacks are freed with the tree.
  subtree.clear();
  CollectSubtree(subtree);
  for (GameObject* go : subtree) {
    for (const auto& c : go->m_components) c->MarkDestroyed();
    go->MarkDestroyed();
  }
  // Detach takes the tree from its parent or scene, and the graveyard becomes its owner; the
  // descendants go along with their transforms.
  Graveyard::Bury(Detach());
}

void GameObject::KeepAcrossLoads() {
  if (parentObject() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root game objects or components on root game objects", this);
    return;
  }
  // Moving to the persistent scene changes only the owner and the scene pointers; no activation
  // flag changes and no callback runs.
  Scene* persistent = SceneManager::persistentScene();
  if (m_scene == persistent) return;
  std::unique_ptr<GameObject> owned = Detach();
  persistent->m_roots.push_back(std::move(owned));
  // Every descendant stores its own scene pointer, so updating the root alone would leave the
  // children naming the old scene.
  SetSceneRecursive(persistent);
}

Object* GameObject::CloneObject(Transform* parent, bool world_position_stays) const {
  return SceneData::Clone(*this, parent, world_position_stays);
}

}  // namespace engine
