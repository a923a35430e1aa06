/*
 * Turns anchors, pivot, size delta and anchored position into a local position and a cached rect,
 * each measured against the parent's rect. Most setters store their value and call Relayout, which
 * drops the cached rect when it may have changed, recomputes the local position and goes on to
 * rect children, while rect() refills the cache on demand. A write to the local position runs the
 * other way and solves for the anchored position. InvalidateRects drops caches and marks children
 * stale without moving anything, so a later Relayout has to place them.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/TreeChanges.h"

namespace engine {

// The flag stands in for a type test: the static_casts to RectTransform in this code rely on it
// being set here.
RectTransform::RectTransform() { m_is_rect = true; }

// -- Arithmetic ------------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
  const Transform* p = parent();
  // May climb the tree: a parent without a valid cache asks its own parent in turn.
  if (p != nullptr && p->m_is_rect) return static_cast<const RectTransform*>(p)->rect();
  return Rect{0, 0, 0, 0};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  // With stretched anchors the pivot picks the point between them: anchors 0 and 1 with pivot 0.25
  // give 0.25 of the parent's size. When both anchors coincide the pivot drops out.
  const Vector2 anchor = m_anchor_min + (m_anchor_max - m_anchor_min) * m_pivot;
  return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

Rect RectTransform::rect() const {
  if (m_rect_valid) return m_rect;
  const Rect pr = ParentRect();
  // Nothing clamps the size: a size delta of -20 across a parent 800 wide gives 780 when
  // stretched, but -20 when the anchors coincide.
  const Vector2 size{pr.width * (m_anchor_max.x - m_anchor_min.x) + m_size_delta.x,
                     pr.height * (m_anchor_max.y - m_anchor_min.y) + m_size_delta.y};
  // The pivot is the origin of local space, so a width of 780 with pivot 0.5 starts at -390.
  m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
  m_rect_valid = true;
  return m_rect;
}

void RectTransform::NoteRectChanged() {
  GameObject* go = gameObject();
  // No object to tell until the transform is attached to one.
  if (go == nullptr) return;
  // By index: a listener may add or remove components.
  for (int i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAtIndex(i);
    if (c != this && !c->destroying()) c->RectDimensionsChanged();
  }
}

void RectTransform::InvalidateRects() {
  TreeChanges::Note();
  // Dropped before the listeners run, so one that calls rect() gets the new value. Parents are
  // handled before children, so that value comes from a fresh parent rect.
  m_rect_valid = false;
  m_children_stale = true;
  NoteRectChanged();
  for (int i = 0; i < childCount(); ++i) {
    Transform* child = GetChild(i);
    if (child->m_is_rect) static_cast<RectTransform*>(child)->InvalidateRects();
  }
}

void RectTransform::Relayout(bool rect_changed) {
  if (rect_changed) {
    m_rect_valid = false;
    NoteRectChanged();
  }
  // Depends on the parent's rect and on this rect's anchors and pivot, not on its own size.
  const Vector2 reference = AnchorReference();
  m_local_position.x = reference.x + m_anchored_position.x;
  m_local_position.y = reference.y + m_anchored_position.y;
  MarkDirty();
  // Children anchored to this rect follow a change of its rect; a move alone leaves their local
  // places as they are, unless they were never laid out in its present rect.
  if (!rect_changed && !m_children_stale) return;
  m_children_stale = false;
  for (int i = 0; i < childCount(); ++i) {
    Transform* child = GetChild(i);
    // After a plain move this passes false, which is enough: InvalidateRects has already dropped
    // the caches below and marked each level stale, so the walk continues as far as needed.
    if (child->m_is_rect) static_cast<RectTransform*>(child)->Relayout(rect_changed);
  }
}

// The inverse of the placement in Relayout. The rect does not depend on position, so no cache is
// dropped and no child is laid out.
void RectTransform::LocalPositionWritten() {
  const Vector2 reference = AnchorReference();
  m_anchored_position = {m_local_position.x - reference.x, m_local_position.y - reference.y};
}

void RectTransform::ParentWasChanged(bool world_position_stays) {
  // The cached rect was measured against the old parent, so it goes in both cases.
  InvalidateRects();
  if (world_position_stays) {
    // Takes m_local_position as it stands, so it must already be expressed in the new parent's
    // space. Children stay marked stale.
    LocalPositionWritten();
  } else {
    Relayout(true);
  }
}

// -- Properties --------------------------------------------------------------------------------

void RectTransform::set_anchorMin(Vector2 v) {
  m_anchor_min = v;
  // Size delta and anchored position are kept, so moving an anchor can change both the size and
  // the place.
  Relayout(true);
}

void RectTransform::set_anchorMax(Vector2 v) {
  m_anchor_max = v;
  Relayout(true);
}

void RectTransform::set_pivot(Vector2 v) {
  m_pivot = v;
  // The size stays but the rect's origin shifts: 100 wide, x goes from -50 at pivot 0.5 to 0 at
  // pivot 0. Hence a rect change, not a move.
  Relayout(true);
}

void RectTransform::set_sizeDelta(Vector2 v) {
  m_size_delta = v;
  Relayout(true);
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  m_anchored_position = v;
  Relayout(false);
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
  // Written first so that the MarkDirty in Relayout covers z as well, which Relayout itself does
  // not touch.
  m_local_position.z = v.z;
  set_anchoredPosition({v.x, v.y});
}

Vector2 RectTransform::offsetMin() const { return m_anchored_position - m_size_delta * m_pivot; }

void RectTransform::set_offsetMin(Vector2 v) {
  // Moves the lower-left corner only: the size grows by what it moved, the pivot shifts by
  // its share of that.
  const Vector2 change = v - offsetMin();
  // offsetMax holds still because the two updates cancel: the size loses change * (1 - pivot)
  // above the pivot, and the anchored position gains the same.
  m_size_delta = m_size_delta - change;
  m_anchored_position = m_anchored_position + change * (Vector2{1, 1} - m_pivot);
  Relayout(true);
}

Vector2 RectTransform::offsetMax() const {
  return m_anchored_position + m_size_delta * (Vector2{1, 1} - m_pivot);
}

void RectTransform::set_offsetMax(Vector2 v) {
  // Taken before either field is written, since offsetMax() reads both.
  const Vector2 change = v - offsetMax();
  m_size_delta = m_size_delta + change;
  m_anchored_position = m_anchored_position + change * m_pivot;
  Relayout(true);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect pr = ParentRect();
  const float parent_size = i == 0 ? pr.width : pr.height;
  Vector2 delta = m_size_delta;
  // Solves the size formula in rect() for the delta. The anchored position is kept, so the rect
  // grows or shrinks around its pivot.
  delta[i] = size - parent_size * (m_anchor_max[i] - m_anchor_min[i]);
  set_sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool far_edge = edge == Edge::Top || edge == Edge::Right;
  const float anchor = far_edge ? 1.0f : 0.0f;
  // Only one axis is touched, so pinning to a corner takes two calls. The fields are written
  // directly to get by with a single Relayout.
  m_anchor_min[i] = anchor;
  m_anchor_max[i] = anchor;
  m_size_delta[i] = size;
  // The pivot's distance from the edge is the inset plus its share of the size.
  m_anchored_position[i] = far_edge ? -inset - size * (1 - m_pivot[i]) : inset + size * m_pivot[i];
  Relayout(true);
}

// -- Registration -----------------------------------------------------------------------------

void RectTransform::RegisterComponentType() {
  // Its own list, not Transform's: the anchors and pivot must be in place before the
  // anchored position is, and the local position follows from them.
  auto rt = [](Component& c) -> RectTransform& { return static_cast<RectTransform&>(c); };
  auto crt = [](const Component& c) -> const RectTransform& { return static_cast<const RectTransform&>(c); };
  // The InputProperty entries take a setter and no getter; the same state is read through
  // anchoredPosition3D and localRotation.
  ComponentType::Register<RectTransform>("RectTransform")
      .Property<Vector2>("anchorMin", [crt](const Component& c) { return crt(c).anchorMin(); },
                         [rt](Component& c, Vector2 v) { rt(c).set_anchorMin(v); })
      .Property<Vector2>("anchorMax", [crt](const Component& c) { return crt(c).anchorMax(); },
                         [rt](Component& c, Vector2 v) { rt(c).set_anchorMax(v); })
      .Property<Vector2>("pivot", [crt](const Component& c) { return crt(c).pivot(); },
                         [rt](Component& c, Vector2 v) { rt(c).set_pivot(v); })
      .Property<Vector2>("sizeDelta", [crt](const Component& c) { return crt(c).sizeDelta(); },
                         [rt](Component& c, Vector2 v) { rt(c).set_sizeDelta(v); })
      .Property<Vector3>("anchoredPosition3D", [crt](const Component& c) { return crt(c).anchoredPosition3D(); },
                         [rt](Component& c, Vector3 v) { rt(c).set_anchoredPosition3D(v); })
      .InputProperty<Vector2>("anchoredPosition", [rt](Component& c, Vector2 v) { rt(c).set_anchoredPosition(v); })
      .Property<Quaternion>("localRotation", [crt](const Component& c) { return crt(c).localRotation(); },
                            [rt](Component& c, Quaternion q) { rt(c).set_localRotation(q); })
      .InputProperty<Vector3>("localEulerAngles",
                              [rt](Component& c, Vector3 v) { rt(c).set_localEulerAngles(v); })
      .Property<Vector3>("localScale", [crt](const Component& c) { return crt(c).localScale(); },
                         [rt](Component& c, Vector3 v) { rt(c).set_localScale(v); });
}

}  // namespace engine
