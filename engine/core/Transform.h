// Placement of a game object: local and world position, rotation and scale, parent and
// children in sibling order.
//
//   Transform* t = go->transform();
//   t->set_localPosition({1, 0, 0});
//   t->SetParent(other->transform(), /*world_position_stays=*/true);  // keeps world placement
//   t->Find("Arm/Hand");                 // a descendant by slash path, or nullptr
//   t->TransformPoint({0, 0, 1});        // local to world
//   t->SetAsFirstSibling();
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // -- Placement ---------------------------------------------------------------------

  Vector3 localPosition() const { return m_local_position; }
  void set_localPosition(Vector3 position);
  Quaternion localRotation() const { return m_local_rotation; }
  void set_localRotation(Quaternion rotation);
  Vector3 localScale() const { return m_local_scale; }
  void set_localScale(Vector3 scale);

  Vector3 position() const;
  void set_position(Vector3 position);
  Quaternion rotation() const;
  void set_rotation(Quaternion rotation);
  // The world scale as far as a scale can describe it (exact without skew).
  Vector3 lossyScale() const;

  // Degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 euler) { set_rotation(Quaternion::Euler(euler)); }
  Vector3 localEulerAngles() const { return m_local_rotation.eulerAngles(); }
  void set_localEulerAngles(Vector3 euler) { set_localRotation(Quaternion::Euler(euler)); }

  // World axes of this object.
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  Vector3 forward() const { return rotation() * Vector3::forward; }

  // Turns forward towards the point, up towards world_up (another axis when parallel).
  void LookAt(Vector3 world_position, Vector3 world_up = Vector3::up);
  void LookAt(const Transform* target, Vector3 world_up = Vector3::up);
  // Moves by translation, in this object's axes or the world's.
  void Translate(Vector3 translation, bool relative_to_self = true);
  // Rotates by Euler degrees, in this object's axes or the world's.
  void Rotate(Vector3 euler, bool relative_to_self = true);

  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  // Directions turn with the rotation only; vectors are scaled too.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  // Cached; recomputed only after this transform or an ancestor changed.
  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;

  // -- Hierarchy ---------------------------------------------------------------------

  Transform* parent() const { return m_parent; }
  // Same as SetParent(parent, true).
  void set_parent(Transform* parent) { SetParent(parent, true); }
  // Moves this object under parent (nullptr: to the root of its scene), last among its new
  // siblings. world_position_stays keeps the world placement, else the local one is kept.
  // Refused with an error line for parent == this or a descendant of this.
  void SetParent(Transform* parent, bool world_position_stays = true);
  Transform* root() const;

  int childCount() const { return static_cast<int>(m_children.size()); }
  // nullptr outside 0..childCount()-1.
  Transform* GetChild(int index) const;
  // A descendant by a slash-separated path of names ("Arm/Hand"), inactive ones included;
  // the first child of each name wins. nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Position among the siblings (or among the scene's root objects for a root).
  int GetSiblingIndex() const;
  // Clamped to the sibling range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Moves the child at index from to index to (clamped to the children), as that child's
  // SetSiblingIndex(to) would, without looking for it; nothing when from is no child's.
  void MoveChild(int from, int to);

  static void RegisterComponentType();

 protected:
  // Hooks for RectTransform, whose local position follows its anchors in the parent's rect.
  virtual void LocalPositionWritten() {}
  virtual void ParentWasChanged(bool world_position_stays) { (void)world_position_stays; }
  // The parent became a rect (its transform was replaced): rects under it drop their caches.
  virtual void ParentRectChanged() {}
  void MarkDirty();

  Vector3 m_local_position{0, 0, 0};
  bool m_is_rect = false;

 private:
  friend class GameObject;
  friend class RectTransform;

  std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
  void ComputeMatrix() const;

  Quaternion m_local_rotation = Quaternion::identity;
  Vector3 m_local_scale{1, 1, 1};
  Transform* m_parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_children;

  // Invariant: a dirty transform's descendants are all dirty, so marking stops early.
  mutable bool m_dirty = true;
  mutable bool m_inverse_dirty = true;
  mutable Matrix4x4 m_local_to_world;
  mutable Matrix4x4 m_world_to_local;
  mutable Quaternion m_world_rotation = Quaternion::identity;
};

}  // namespace engine
