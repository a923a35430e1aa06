// A transform for UI: placement by anchors in the parent's rectangle, a pivot and a size.
//
//   auto* rt = go->AddComponent<engine::RectTransform>();   // replaces the plain Transform
//   rt->set_anchorMin({0, 1});                               // top-left of the parent
//   rt->set_anchorMax({0, 1});
//   rt->set_pivot({0, 1});
//   rt->set_sizeDelta({200, 50});
//   rt->set_anchoredPosition({10, -10});                     // 10 in from the left and the top
//   rt->rect();                                              // {0, -50, 200, 50}
//
// The arithmetic: the anchors name two points of the parent's rect (anchorMin and anchorMax,
// as fractions of its size); the rect's size is their distance plus sizeDelta; the pivot,
// as a fraction of that size, sits at the anchor reference point (the anchors interpolated
// by the pivot) plus anchoredPosition. The local position is that pivot point. A parent
// without a RectTransform counts as a rect of size zero.
#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform final : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform();

  Vector2 anchorMin() const { return m_anchor_min; }
  void set_anchorMin(Vector2 v);
  Vector2 anchorMax() const { return m_anchor_max; }
  void set_anchorMax(Vector2 v);
  Vector2 pivot() const { return m_pivot; }
  void set_pivot(Vector2 v);
  Vector2 sizeDelta() const { return m_size_delta; }
  void set_sizeDelta(Vector2 v);
  Vector2 anchoredPosition() const { return m_anchored_position; }
  void set_anchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const { return {m_anchored_position.x, m_anchored_position.y, m_local_position.z}; }
  void set_anchoredPosition3D(Vector3 v);
  // The lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 v);

  // In this object's local space, around the pivot. Cached: kept until the anchors, pivot or
  // size of this rect or of a rect above it change, or the parent does.
  Rect rect() const;
  // Corners in local (world) space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Makes the size along axis equal size, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rect to one edge of the parent, inset from it, with the given size along that
  // edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  static void RegisterComponentType();

 private:
  void LocalPositionWritten() override;
  // Keeping the world placement moves the anchored position; keeping the local one keeps
  // the anchored position and lays the rect out in the new parent.
  void ParentWasChanged(bool world_position_stays) override;
  void ParentRectChanged() override { InvalidateRects(); }

  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  // Local position from the anchored position, then the same for rect children;
  // rect_changed drops their cached rects too (a move alone keeps them).
  void Relayout(bool rect_changed);
  // Drops the cached rect of this rect and of every rect under it.
  void InvalidateRects();
  // Tells the object's other components that its rect changed (graphics draw it again).
  void NoteRectChanged();

  Vector2 m_anchor_min{0.5f, 0.5f};
  Vector2 m_anchor_max{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_size_delta{100, 100};
  Vector2 m_anchored_position{0, 0};
  mutable Rect m_rect{0, 0, 0, 0};
  mutable bool m_rect_valid = false;
  // Set when this rect changed without its children being laid out again (a reparent keeping
  // the world place, a parent turned into a rect): the next move lays them out.
  bool m_children_stale = true;
};

}  // namespace engine
