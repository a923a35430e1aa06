// The layout family: element sizes, the three groups, the fitter and the rebuild.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Looks at enabled() only, not at whether the object is active; IsLayoutRoot tests that separately
// for each ancestor.
bool IsLayoutNode(const GameObject& go) {
  for (const Behaviour* b : go.GetComponents<Behaviour>())
    if (b->enabled() && (dynamic_cast<const LayoutGroup*>(b) != nullptr || dynamic_cast<const ContentSizeFitter*>(b) != nullptr))
      return true;
  return false;
}

// Only the outermost layout node of a tree lays it out, so children go before parents.
bool IsLayoutRoot(const GameObject& go) {
  // Climbs the whole chain, not just the direct parent, so a plain object between two groups does
  // not make the inner one a root. Inactive ancestors are passed over, and so are disabled groups
  // and fitters.
  for (const GameObject* up = ParentObject(&go); up != nullptr; up = ParentObject(up))
    if (up->activeInHierarchy() && IsLayoutNode(*up)) return false;
  return true;
}

// Works depth first, so by the time a fitter or group here measures its children, their own
// fitters have already set their sizes. An inactive object ends the descent, and so does a child
// without a RectTransform: nothing below either is laid out.
void Rebuild(RectTransform& rt) {
  GameObject* go = rt.gameObject();
  if (!go->activeInHierarchy()) return;
  for (int i = 0; i < rt.childCount(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(rt.GetChild(i))) Rebuild(*child);
  // The fitter goes before the group because Arrange reads the rect that Fit may just have
  // resized. The other way round, children would be placed in the old rect.
  if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->isActiveAndEnabled()) fitter->Fit();
  if (auto* group = go->GetComponent<LayoutGroup>(); group != nullptr && group->isActiveAndEnabled()) group->Arrange();
}

}  // namespace

// -- Element sizes ----------------------------------------------------------------------------

LayoutSizes LayoutRebuilder::ElementSizes(const RectTransform& rt, int axis) {
  // Only the first active source counts, in the order group, image, text. A panel with both a
  // background image and a group is therefore measured by its children and not by its picture.
  // With a group, this recurses: its Sizes asks for the sizes of its children, which may come back
  // here.
  LayoutSizes s;
  const GameObject* go = rt.gameObject();
  if (auto* group = go->GetComponent<LayoutGroup>(); group != nullptr && group->isActiveAndEnabled()) {
    s = group->Sizes(axis);
  } else if (auto* image = go->GetComponent<Image>(); image != nullptr && image->isActiveAndEnabled()) {
    s.preferred = axis == 0 ? image->preferredWidth() : image->preferredHeight();
  } else if (auto* text = go->GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled()) {
    s.preferred = axis == 0 ? text->preferredWidth() : text->preferredHeight();
  }
  if (auto* e = go->GetComponent<LayoutElement>(); e != nullptr && e->isActiveAndEnabled()) {
    const float min = axis == 0 ? e->minWidth : e->minHeight;
    const float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
    const float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    // Each value overrides on its own, and a negative one means unset. Zero counts as set, so a
    // preferred size of 0 replaces the size of an image or text.
    if (min >= 0) s.min = min;
    if (pref >= 0) s.preferred = pref;
    if (flex >= 0) s.flexible = flex;
  }
  // Keeps preferred from falling below min, which the interpolation in Arrange relies on. An
  // element with min 120 and preferred 80 reports 120 for both.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

// Starts at rt itself, whether or not a group further up also lays it out; those ancestors are not
// touched. Null is ignored.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
  if (rt != nullptr) Rebuild(*rt);
}

// -- Groups -----------------------------------------------------------------------------------

RectTransform* LayoutGroup::Rect() const { return dynamic_cast<RectTransform*>(transform()); }

// Uses activeSelf, so a group can still be measured while one of its ancestors is inactive. An
// ignoreLayout flag counts only while its LayoutElement is enabled.
std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (int i = 0; i < transform()->childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(transform()->GetChild(i));
    if (child == nullptr || !child->gameObject()->activeSelf()) continue;
    if (auto* e = child->gameObject()->GetComponent<LayoutElement>(); e != nullptr && e->enabled() && e->ignoreLayout) continue;
    out.push_back(child);
  }
  return out;
}

float LayoutGroup::AlignOffset(int axis, float available, float used) const {
  // Reads the anchor as a cell of a 3 by 3 table stored row by row: the remainder is the column,
  // the quotient the row, each giving 0, 0.5 or 1. Value 5 means right and middle, so with 300
  // available and 100 used the offset is 200 across or 100 down. If the block is larger than the
  // room, the offset turns negative and a centred block sticks out equally on both sides.
  const int a = static_cast<int>(childAlignment);
  const float fraction = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  return (available - used) * fraction;
}

// A group below another active layout node does nothing here, so a tree of nested groups is not
// rebuilt once for each of them.
void LayoutGroup::LateUpdate() {
  if (IsLayoutRoot(*gameObject())) Rebuild(*Rect());
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = LayoutRebuilder::ElementSizes(child, axis);
  } else {
    const float size = axis == 0 ? child.rect().width : child.rect().height;
    // A child whose size is not controlled is rigid: its current size serves as both min and
    // preferred.
    s = {size, size, 0};
  }
  // Raises only values below 1, so a child with flexible size 3 still takes three times the share
  // of one that has none of its own.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Children add up along the main axis, while across it the largest one decides. Three rows of 80
// with spacing 10 and a top padding of 5 give 240 + 20 + 5 = 265 high.
LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis) const {
  LayoutSizes total;
  const std::vector<RectTransform*> children = Children();
  for (const RectTransform* c : children) {
    const LayoutSizes s = ChildSizes(*c, axis);
    if (axis == m_main) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  // The empty check matters because size() is unsigned: 0 - 1 would wrap to a huge number of gaps.
  const float gaps = axis == m_main && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
  total.min += Padding(axis) + gaps;
  total.preferred += Padding(axis) + gaps;
  return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* rt = Rect();
  if (rt == nullptr) return;
  const std::vector<RectTransform*> children = Children();
  const ::engine::Rect own = rt->rect();
  // Widths are set before heights are measured. A nested grid with the Flexible constraint derives
  // its rows from its current width, so its height is only right once this pass has given it that
  // width.
  for (int axis = 0; axis < 2; ++axis) {
    const float available = (axis == 0 ? own.width : own.height) - Padding(axis);
    const float start = axis == 0 ? paddingLeft : paddingTop;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    if (axis == m_main) {
      const LayoutSizes total = Sizes(axis);
      // Padding comes off because available already excludes it; the gaps stay in both sums. Take
      // two children with min 50 and preferred 100, spacing 10 and 160 available: the sums are 110
      // and 210, t is 0.5 and each child gets 75. Below the min sum t stays 0, so children keep
      // their min sizes and overflow the group.
      const float inner_pref = total.preferred - Padding(axis);
      const float inner_min = total.min - Padding(axis);
      // Between min and preferred when short of room; past preferred, flexible shares the rest.
      const float t = inner_pref > inner_min ? std::clamp((available - inner_min) / (inner_pref - inner_min), 0.0f, 1.0f) : 1;
      const float extra = std::max(available - inner_pref, 0.0f);
      float used = spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
      // Sizes are worked out in a pass of their own because the alignment needs the total before
      // the first child can be placed.
      std::vector<float> sizes;
      for (const RectTransform* c : children) {
        const LayoutSizes s = ChildSizes(*c, axis);
        float size = s.min + (s.preferred - s.min) * t;
        // In a group with 500 available, spacing 20 and preferred sizes 100 and 0, extra is 380.
        // With flexible sizes 0 and 1 the children end up at 100 and 380.
        if (total.flexible > 0) size += extra * s.flexible / total.flexible;
        sizes.push_back(size);
        used += size;
      }
      // Flexible children take up the spare room, so alignment matters only when no child is
      // flexible.
      float pos = start + (total.flexible > 0 ? 0 : AlignOffset(axis, available, used));
      for (size_t i = 0; i < children.size(); ++i) {
        const float size = control ? sizes[i] : (axis == 0 ? children[i]->rect().width : children[i]->rect().height);
        children[i]->SetInsetAndSizeFromParentEdge(edge, pos, size);
        pos += size + spacing;
      }
    } else {
      for (RectTransform* c : children) {
        const LayoutSizes s = ChildSizes(*c, axis);
        float size = axis == 0 ? c->rect().width : c->rect().height;
        // Min wins over the available room, so a child can be wider than the group. With 260
        // available and a preferred size of 300, a child gets 260 without a min, but 280 with a
        // min of 280.
        if (control) size = std::max(s.min, expand ? available : std::min(s.preferred, available));
        c->SetInsetAndSizeFromParentEdge(edge, start + AlignOffset(axis, available, size), size);
      }
    }
  }
}

// Never returns less than 1, even for an empty grid or a constraintCount of 0, because the callers
// divide by the result.
int GridLayoutGroup::Columns(int count) const {
  if (count <= 0) return 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(constraintCount, 1);
    case Constraint::FixedRowCount:
      // Division rounded up: 5 cells in 2 rows need (5 + 2 - 1) / 2 = 3 columns.
      return std::max((count + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1), 1);
    case Constraint::Flexible: {
      const RectTransform* rt = Rect();
      const float width = (rt != nullptr ? rt->rect().width : 0) - Padding(0);
      // n cells have only n - 1 gaps, so one gap is added to the width to make every cell count as
      // cell plus gap. A width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The
      // small addition keeps rounding from losing a column that fits exactly.
      return std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
  }
  return 1;
}

LayoutSizes GridLayoutGroup::Sizes(int axis) const {
  const int count = static_cast<int>(Children().size());
  // Columns beyond the number of children are dropped, so two cells under a fixed count of five
  // measure two wide. Arrange repeats this arithmetic, and the two must agree or a fitted grid
  // would not match its cells.
  const int columns = std::min(Columns(count), std::max(count, 1));
  const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  const int n = axis == 0 ? columns : rows;
  const float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
  const float size = Padding(axis) + cell * static_cast<float>(n) + gap * static_cast<float>(std::max(n - 1, 0));
  // Min equals preferred and nothing is flexible, so a parent group neither squeezes a grid below
  // this size nor stretches it unless it forces expansion.
  return {size, size, 0};
}

void GridLayoutGroup::Arrange() {
  RectTransform* rt = Rect();
  if (rt == nullptr) return;
  const std::vector<RectTransform*> children = Children();
  const int count = static_cast<int>(children.size());
  const int columns = std::min(Columns(count), std::max(count, 1));
  const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  const ::engine::Rect own = rt->rect();
  const float used_x = cellSize.x * columns + spacing.x * (columns - 1);
  // Rows can be 0 for an empty grid, hence the max; columns is at least 1, so the line above needs
  // none.
  const float used_y = cellSize.y * rows + spacing.y * std::max(rows - 1, 0);
  const float x0 = paddingLeft + AlignOffset(0, own.width - Padding(0), used_x);
  const float y0 = paddingTop + AlignOffset(1, own.height - Padding(1), used_y);
  for (int i = 0; i < count; ++i) {
    // Fills row by row: with 2 columns, child 4 lands in column 0 of row 2. The child's own size
    // is not consulted and is overwritten with cellSize.
    const int col = i % columns, row = i / columns;
    children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, x0 + col * (cellSize.x + spacing.x), cellSize.x);
    children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y0 + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

// -- Fitter -----------------------------------------------------------------------------------

void ContentSizeFitter::Fit() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (rt == nullptr) return;
  // Horizontal goes first for the same reason as in Arrange: a flexible grid on this object counts
  // its rows from the width just set.
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    // Measures the object as a parent group would, so a group on the same object supplies its
    // padded content size and a LayoutElement beside it can override that. An object with none of
    // these sources measures 0 and is shrunk to it.
    const LayoutSizes s = LayoutRebuilder::ElementSizes(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  mode == FitMode::MinSize ? s.min : s.preferred);
  }
}

// -- Registration -----------------------------------------------------------------------------

void LayoutElement::RegisterComponentType() {
  // The strings are given separately from the member pointers, so renaming a member does not
  // rename its field.
  ComponentType::Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void LayoutGroup::RegisterComponentType() {
  ComponentType::Register<LayoutGroup>("LayoutGroup")
      .Field("paddingLeft", &LayoutGroup::paddingLeft)
      .Field("paddingRight", &LayoutGroup::paddingRight)
      .Field("paddingTop", &LayoutGroup::paddingTop)
      .Field("paddingBottom", &LayoutGroup::paddingBottom)
      .Field("childAlignment", &LayoutGroup::childAlignment);
}

// m_main is not registered as a field: the axis is fixed by the constructor of the concrete group.
void HorizontalOrVerticalLayoutGroup::RegisterComponentType() {
  ComponentType::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::RegisterComponentType() {
  ComponentType::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::RegisterComponentType() {
  ComponentType::Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

void GridLayoutGroup::RegisterComponentType() {
  ComponentType::Register<GridLayoutGroup>("GridLayoutGroup")
      .Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::RegisterComponentType() {
  ComponentType::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
