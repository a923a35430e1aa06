/*
 * Checks layout results as plain numbers, on small trees built in code. Each test sets up a parent
 * with a group, forces a rebuild and compares the children's rects, converted to offsets from the
 * parent's top-left corner so that they read like the padding and spacing that produced them. The
 * first test also steps the player, to cover the layout that runs after each frame's updates.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// Component types are registered once for the suite, while each test gets a fresh Player.
class LayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UiComponentTypes::RegisterAll(); }
  RectTransform* Node(const char* name, Transform* parent, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->set_sizeDelta(size);
    return rt;
  }
  // The child's rect in its parent's rect, from the parent's top-left corner: x, y down, w, h.
  static Rect FromTopLeft(const RectTransform& child) {
    // The cast is unchecked, so child must have a RectTransform parent; a root node cannot be
    // passed.
    const auto* parent = static_cast<const RectTransform*>(child.parent());
    const Rect pr = parent->rect();
    const auto corners = child.GetLocalCorners();
    const Vector3 p = child.localPosition();
    // Corner 1 is the top left, and adding the local position moves it into the parent's space,
    // where y points up. Subtracting from yMax turns it downward: with yMax 132.5 and a top edge
    // at 127.5, y is 5.
    return {corners[1].x + p.x - pr.x, pr.yMax() - (corners[1].y + p.y), child.rect().width, child.rect().height};
  }
  Player player;
};

TEST_F(LayoutTest, ColumnStacksFromTheTopAndTheFitterSizesItsParent) {
  // The starting height of 10 is far too small, so a correct height afterwards can only come from
  // the fitter.
  RectTransform* panel = Node("Panel", nullptr, {300, 10});
  auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10;
  column->paddingTop = 5;
  column->paddingLeft = column->paddingRight = 20;
  column->childForceExpandHeight = false;
  panel->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* rows[3];
  for (auto*& row : rows) {
    row = Node("Row", panel, {0, 0});
    row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 80;
  }
  // Were this child counted, its unset sizes would add nothing, but one more gap of 10 would make
  // the panel 275 high instead of 265.
  Node("Skipped", panel, {50, 50})->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;

  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_FLOAT_EQ(panel->rect().height, 5 + 3 * 80 + 2 * 10);
  // Rows have no width of their own and get 300 - 20 - 20 = 260 because width expansion is left
  // on. Tops are 80 + 10 apart.
  const Rect expected[] = {{20, 5, 260, 80}, {20, 95, 260, 80}, {20, 185, 260, 80}};
  for (int i = 0; i < 3; ++i) {
    const Rect r = FromTopLeft(*rows[i]);
    EXPECT_FLOAT_EQ(r.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(r.y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(r.width, expected[i].width) << i;
    EXPECT_FLOAT_EQ(r.height, expected[i].height) << i;
  }
  // After the updates the layout follows a new row by itself.
  Node("Row", panel, {0, 0})->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 80;
  // No forced rebuild here: the new row must be picked up by LateUpdate within this single step,
  // giving 355.
  player.Step(1.0f / 30);
  EXPECT_FLOAT_EQ(panel->rect().height, 5 + 4 * 80 + 3 * 10);
}

TEST_F(LayoutTest, RowSharesTheRestByFlexibleSizeAndGridFillsRows) {
  RectTransform* bar = Node("Bar", nullptr, {500, 40});
  auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // With expansion on, Fixed would count as flexible too, and the spare 380 would be split 190
  // each, making it 290 wide.
  row->childForceExpandWidth = false;
  row->spacing = 20;
  RectTransform* fixed = Node("Fixed", bar, {0, 0});
  fixed->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
  RectTransform* wide = Node("Wide", bar, {0, 0});
  wide->gameObject()->AddComponent<LayoutElement>()->flexibleWidth = 1;
  LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
  EXPECT_FLOAT_EQ(FromTopLeft(*fixed).width, 100);
  EXPECT_FLOAT_EQ(FromTopLeft(*wide).x, 120);
  EXPECT_FLOAT_EQ(FromTopLeft(*wide).width, 380);
  // Height expansion is still on, so the child fills the bar across its main axis.
  EXPECT_FLOAT_EQ(FromTopLeft(*wide).height, 40);

  RectTransform* sheet = Node("Sheet", nullptr, {400, 400});
  auto* grid = sheet->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  RectTransform* cells[5];
  for (auto*& cell : cells) cell = Node("Cell", sheet, {1, 1});
  LayoutRebuilder::ForceRebuildLayoutImmediate(sheet);
  EXPECT_FLOAT_EQ(FromTopLeft(*cells[1]).x, 110);
  // The fifth cell opens the third row, two steps of 50 + 5 down.
  EXPECT_FLOAT_EQ(FromTopLeft(*cells[4]).y, 110);
  EXPECT_FLOAT_EQ(FromTopLeft(*cells[4]).width, 100);
  // Five cells in two columns make three rows; the sheet's own height of 400 plays no part in it.
  EXPECT_FLOAT_EQ(grid->Sizes(1).preferred, 3 * 50 + 2 * 5);
}

}  // namespace
}  // namespace engine
