/*
 * Keeps a tree of placements in which the local position, rotation and scale are stored and the
 * world values are caches. Local setters write a value and mark the subtree dirty; world setters
 * first convert through the parent and then take the same path. Reading a world value recomputes
 * it on demand, bringing the ancestors up to date first. The sibling lists own the game objects,
 * so reparenting moves ownership between lists as well as adjusting the placement.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeChanges.h"

namespace engine {

Transform::Transform() = default;

Transform::~Transform() = default;

// -- Placement ----------------------------------------------------------------------------

void Transform::MarkDirty() {
  // Noted before the early return, so a write to an already dirty transform still counts as a
  // change.
  TreeChanges::Note();
  if (m_dirty) return;
  m_dirty = true;
  m_inverse_dirty = true;
  for (const auto& child : m_children) child->transform()->MarkDirty();
}

// The parent's getters recompute themselves when dirty, so the work climbs to the nearest clean
// ancestor and cleans every transform on the way back. A clean transform therefore never sits
// under a dirty one. The rotation is composed separately because the matrix mixes it with scale.
void Transform::ComputeMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(m_local_position, m_local_rotation, m_local_scale);
  if (m_parent != nullptr) {
    m_local_to_world = m_parent->localToWorldMatrix() * local;
    m_world_rotation = m_parent->rotation() * m_local_rotation;
  } else {
    m_local_to_world = local;
    m_world_rotation = m_local_rotation;
  }
  m_dirty = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (m_dirty) ComputeMatrix();
  return m_local_to_world;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  if (m_dirty) ComputeMatrix();
  // The inverse has its own flag, which ComputeMatrix leaves set, so code that reads only world
  // positions does not pay for an inversion.
  if (m_inverse_dirty) {
    m_world_to_local = m_local_to_world.inverse();
    m_inverse_dirty = false;
  }
  return m_world_to_local;
}

void Transform::set_localPosition(Vector3 position) {
  m_local_position = position;
  // Called once the new value is stored, so an override can read it.
  LocalPositionWritten();
  MarkDirty();
}

void Transform::set_localRotation(Quaternion rotation) {
  m_local_rotation = rotation;
  MarkDirty();
}

void Transform::set_localScale(Vector3 scale) {
  m_local_scale = scale;
  MarkDirty();
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m03(), m.m13(), m.m23()};
}

void Transform::set_position(Vector3 position) {
  set_localPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  if (m_dirty) ComputeMatrix();
  return m_world_rotation;
}

void Transform::set_rotation(Quaternion rotation) {
  // World rotation is parent times local, so the local one is the parent's inverse times world;
  // the order of the factors matters.
  set_localRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
  // Undo the world rotation; what is left on the diagonal is the scale.
  const Matrix4x4 unrotated =
      Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
  return {unrotated.m00(), unrotated.m11(), unrotated.m22()};
}

void Transform::LookAt(Vector3 world_position, Vector3 world_up) {
  const Vector3 forward = world_position - position();
  // A target at this very position gives no direction to turn to, so the rotation stays as it is.
  if (forward.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
  set_rotation(Quaternion::LookRotation(forward, world_up));
}

void Transform::LookAt(const Transform* target, Vector3 world_up) {
  if (target != nullptr) LookAt(target->position(), world_up);
}

void Transform::Translate(Vector3 translation, bool relative_to_self) {
  // TransformDirection ignores scale, so {0, 0, 1} moves one world unit even when the object is
  // scaled by 2.
  set_position(position() + (relative_to_self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 euler, bool relative_to_self) {
  const Quaternion q = Quaternion::Euler(euler);
  if (relative_to_self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    set_localRotation(m_local_rotation * q);
  } else {
    set_rotation(q * rotation());
  }
}

// -- Hierarchy ----------------------------------------------------------------------------

std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
  // Returns the owning list itself, not a copy, so callers reorder the siblings in place.
  if (m_parent != nullptr) return m_parent->m_children;
  return gameObject()->scene()->m_roots;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->m_parent != nullptr) t = t->m_parent;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty names are skipped, so "/Arm//Hand/" finds the same object as "Arm/Hand".
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : at->m_children) {
      if (child->name() == name) {
        next = child->transform();
        break;
      }
    }
    // There is no going back: if the first "Arm" has no "Hand", a second "Arm" beside it is not
    // tried.
    if (next == nullptr) return nullptr;
    at = next;
  }
  // A path that is empty or only slashes never leaves this transform, and that counts as not
  // found.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
  // itself as parent.
  for (const Transform* t = this; t != nullptr; t = t->m_parent)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = SiblingList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == gameObject()) return static_cast<int>(i);
  return -1;
}

namespace {

// Moves list[from] to index to, the entries between shifting by one. Swaps, not std::rotate:
// a recycled list item moves end to end each line, and the rotation's general cycle walk
// cost several times these moves.
void MoveEntry(std::vector<std::unique_ptr<GameObject>>& list, int from, int to) {
  // Reordering alters no placement and so never reaches MarkDirty; the change has to be noted
  // here.
  TreeChanges::Note();
  // Moving 0 to 2 in a, b, c, d gives b, a, c, d and then b, c, a, d. Swapping the owning pointers
  // destroys no object.
  for (; from < to; ++from) list[from].swap(list[from + 1]);
  for (; from > to; --from) list[from].swap(list[from - 1]);
}

}  // namespace

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  const int from = GetSiblingIndex();
  if (from < 0) return;
  // The upper bound is at least 0, because a found index means the list has an entry.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (to != from) MoveEntry(list, from, to);
}

void Transform::MoveChild(int from, int to) {
  if (from < 0 || from >= childCount()) return;
  to = std::clamp(to, 0, childCount() - 1);
  if (to != from) MoveEntry(m_children, from, to);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  GameObject* go = gameObject();
  if (parent == m_parent) return;
  if (parent != nullptr && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + go->name() + "' cannot become a child of itself or of its own descendant",
               go);
    return;
  }
  if (parent != nullptr && parent->gameObject()->destroying()) {
    Log::Error("SetParent: the new parent '" + parent->gameObject()->name() + "' is being destroyed", go);
    return;
  }
  // World values are read while the old parent is still linked; after the detach they could no
  // longer be computed from it.
  const Vector3 world_position = position();
  const Quaternion world_rotation = rotation();
  const Vector3 world_scale = lossyScale();

  std::unique_ptr<GameObject> owned = go->Detach();
  Scene* scene = go->scene();
  if (parent != nullptr) {
    parent->m_children.push_back(std::move(owned));
    m_parent = parent;
    scene = parent->gameObject()->scene();
  } else {
    // This branch does not set m_parent and relies on Detach having cleared it.
    scene->m_roots.push_back(std::move(owned));
  }
  // The new parent may live in another scene, and then the whole subtree has to follow.
  if (scene != go->scene()) go->SetSceneRecursive(scene);
  m_dirty = false;  // forces the marking below to reach the whole subtree
  MarkDirty();

  if (world_position_stays) {
    // A world position of x = 6 under a parent at x = 5 with scale 2 becomes local x = 0.5, and a
    // world scale of 1 becomes 0.5. The fields are written directly, so LocalPositionWritten does
    // not run here.
    if (m_parent != nullptr) {
      m_local_position = m_parent->InverseTransformPoint(world_position);
      m_local_rotation = Quaternion::Inverse(m_parent->rotation()) * world_rotation;
      const Vector3 parent_scale = m_parent->lossyScale();
      // Where the parent's scale is 0 no local scale can restore the world one, so the world value
      // is kept instead of dividing by zero.
      auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
      m_local_scale = {divide(world_scale.x, parent_scale.x), divide(world_scale.y, parent_scale.y),
                       divide(world_scale.z, parent_scale.z)};
    } else {
      m_local_position = world_position;
      m_local_rotation = world_rotation;
      m_local_scale = world_scale;
    }
    m_dirty = false;
    MarkDirty();
  }
  ParentWasChanged(world_position_stays);

  // The activation update may end with the object gone, so the handle is checked before go is used
  // again.
  Handle<GameObject> alive(go);
  go->UpdateActiveInHierarchy(m_parent ? m_parent->gameObject()->activeInHierarchy() : true);
  if (!alive || GameObject::activationDeferred()) return;
  std::vector<GameObject*> subtree;
  go->CollectSubtree(subtree);
  // All targets are gathered before the first call, since a ParentChanged handler may change the
  // tree or destroy components; a handle whose component is gone yields null and is skipped.
  std::vector<Handle<Component>> targets;
  for (GameObject* g : subtree)
    for (int i = 0; i < g->componentCount(); ++i) targets.emplace_back(g->GetComponentAtIndex(i));
  for (const Handle<Component>& c : targets)
    if (Component* component = c.get()) component->ParentChanged();
}

// -- Registration ---------------------------------------------------------------------------

void Transform::RegisterComponentType() {
  // Values are written through the setters, so a property write marks the subtree dirty like any
  // other. The Euler angles are input only: they are another way to write localRotation.
  ComponentType::Register<Transform>("Transform")
      .Property<Vector3>(
          "localPosition", [](const Component& c) { return static_cast<const Transform&>(c).localPosition(); },
          [](Component& c, Vector3 v) { static_cast<Transform&>(c).set_localPosition(v); })
      .Property<Quaternion>(
          "localRotation", [](const Component& c) { return static_cast<const Transform&>(c).localRotation(); },
          [](Component& c, Quaternion q) { static_cast<Transform&>(c).set_localRotation(q); })
      .Property<Vector3>(
          "localScale", [](const Component& c) { return static_cast<const Transform&>(c).localScale(); },
          [](Component& c, Vector3 v) { static_cast<Transform&>(c).set_localScale(v); })
      .InputProperty<Vector3>("localEulerAngles", [](Component& c, Vector3 v) {
        static_cast<Transform&>(c).set_localEulerAngles(v);
      });
}

}  // namespace engine
