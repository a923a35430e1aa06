// Automatic layout: layout elements, horizontal, vertical and grid groups, content size
// fitters, and the immediate rebuild.
//
//   auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
//   column->spacing = 10;                          // children stacked from the top, 10 apart
//   item->AddComponent<engine::LayoutElement>()->preferredHeight = 80;
//   panel->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
//   engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel_rt);   // now, not after the updates
//
// Layout runs after every frame's updates (LateUpdate) and on ForceRebuildLayoutImmediate,
// children before parents: a child's fitter sizes it, then its parent's group places it.
// A child's sizes along an axis: a LayoutElement's values where set (>= 0), else a nested
// group's, else an image's or text's preferred size; min and flexible default to 0. A group
// that controls its children's size gives each its preferred size and shares the space left
// by flexible sizes (childForceExpand makes every flexible size at least 1); one that does not
// keeps their sizes and only places them, by childAlignment within the padding.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumFieldTraits.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  static void RegisterComponentType();
};


// Min, preferred and flexible size along one axis (0 horizontal, 1 vertical).
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup : public Behaviour {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // This group's own sizes along axis, from its children.
  virtual LayoutSizes Sizes(int axis) const = 0;
  // Places (and maybe sizes) the children in the group's rect.
  virtual void Arrange() = 0;

  static void RegisterComponentType();

 protected:
  void LateUpdate() override;
  // The children that take part, in sibling order: active, not ignoring layout.
  std::vector<RectTransform*> Children() const;
  float Padding(int axis) const { return axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom; }
  // Where a block of size used starts inside available, by the alignment along axis.
  float AlignOffset(int axis, float available, float used) const;
  RectTransform* Rect() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

  LayoutSizes Sizes(int axis) const override;
  void Arrange() override;

  static void RegisterComponentType();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int main_axis) : m_main(main_axis) {}

 private:
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  int m_main;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
  static void RegisterComponentType();
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
  static void RegisterComponentType();
};

// Cells of cellSize in rows from the upper left (a fixed column or row count, or as many
// columns as fit).
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  LayoutSizes Sizes(int axis) const override;
  void Arrange() override;

  static void RegisterComponentType();

 private:
  int Columns(int count) const;
};

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();

  static void RegisterComponentType();

 protected:
  void LateUpdate() override { Fit(); }
};

template <>
struct FieldTraits<GridLayoutGroup::Constraint> : EnumFieldTraits<GridLayoutGroup::Constraint, 2> {};
template <>
struct FieldTraits<ContentSizeFitter::FitMode> : EnumFieldTraits<ContentSizeFitter::FitMode, 2> {};

class LayoutRebuilder {
 public:
  // Lays out rt's subtree now: fitters and groups, children before parents.
  static void ForceRebuildLayoutImmediate(RectTransform* rt);
  // rt's sizes along axis as a child of a layout group sees them.
  static LayoutSizes ElementSizes(const RectTransform& rt, int axis);
};

}  // namespace engine
