/*
 * Checks the placement arithmetic of RectTransform and the upkeep of its cached rects, using an
 * 800 x 600 root rect as the parent in most tests. The first tests compare rects, offsets, corners
 * and edge helpers with values worked out by hand. The later ones change something above a rect,
 * reparent it or replace a plain transform, then check that sizes and positions follow. The cache
 * test reads each rect before the change as well as after, since a rect never read has nothing
 * stale to show.
 */
#include "engine/core/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

// The tolerance absorbs float rounding in the products of anchors and sizes.
void ExpectRect(const Rect& r, const Rect& want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

void ExpectVec(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Holds the player and the root rect shared by the tests. The player is a member, so it exists
// before SetUp creates the first object and lasts until the test body is done.
class RectTransformTest : public ::testing::Test {
 protected:
  // A root rect of 800 x 600 around its centre.
  void SetUp() override {
    canvas = GameObject::Create("Canvas")->AddComponent<RectTransform>();
    // Without a parent the reference rect has size zero, so the size delta is the whole size and
    // the rect is {-400, -300, 800, 600}. The numbers in the tests build on that.
    canvas->set_sizeDelta({800, 600});
  }
  // A new child starts with the defaults: anchors and pivot at the centre, 100 x 100.
  RectTransform* Child(const char* name = "C") {
    return GameObject::Create(name, canvas)->AddComponent<RectTransform>();
  }
  Player player;
  RectTransform* canvas = nullptr;
};

// The vectors are what the test sets; rect and local are what rect() and localPosition() must then
// give.
struct LayoutCase {
  const char* what;
  Vector2 anchor_min, anchor_max, pivot, size_delta, anchored;
  Rect rect;
  Vector3 local;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndThePlace) {
  // For the bottom-right case the anchor reference is (400, -300), and adding (-5, 5) gives (395,
  // -295). Pivot (1, 1) puts the whole 50 x 50 rect below and left of the origin, hence -50, -50.
  // The bottom strip is 800 * 1 + 0 wide and, with equal y anchors, exactly its delta of 100 high.
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20, 0}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 50}, {10, -10}, {0, -50, 200, 50}, {-390, 290, 0}},
      {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {-390, -280, 780, 560}, {0, 0, 0}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 100}, {0, 0}, {-400, 0, 800, 100}, {0, -300, 0}},
      {"bottom-right, pivot top-right", {1, 0}, {1, 0}, {1, 1}, {50, 50}, {-5, 5}, {-50, -50, 50, 50}, {395, -295, 0}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Children of earlier cases stay under the canvas. They do no harm, as layout reads the parent
    // and not siblings.
    RectTransform* rt = Child();
    rt->set_anchorMin(c.anchor_min);
    rt->set_anchorMax(c.anchor_max);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.size_delta);
    rt->set_anchoredPosition(c.anchored);
    ExpectRect(rt->rect(), c.rect);
    ExpectVec(rt->localPosition(), c.local);
    // Setting the local position gives the same anchored position back.
    rt->set_localPosition(c.local);
    EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
  RectTransform* rt = Child();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_sizeDelta({-20, -40});
  // The anchored position is zero, so this is minus the size delta times the pivot: 20 * 0.5 and
  // 40 * 0.5.
  EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vector2{-10, -20}));

  RectTransform* box = Child("Box");
  box->set_sizeDelta({100, 50});
  box->set_anchoredPosition({10, 20});
  box->set_offsetMin({-60, -5});  // left edge 20 further left, the rest stays
  EXPECT_EQ(box->sizeDelta(), (Vector2{120, 50}));
  // The left edge moved by -20 and the pivot takes half of it: 10 - 10 = 0.
  EXPECT_EQ(box->anchoredPosition(), (Vector2{0, 20}));
  EXPECT_EQ(box->offsetMax(), (Vector2{60, 45}));
  // A change of 10 in x widens the box to 130 and moves the anchored x to 5, so the left edge
  // stays at 5 - 65 = -60.
  box->set_offsetMax({70, 45});
  EXPECT_EQ(box->sizeDelta(), (Vector2{130, 50}));
  EXPECT_EQ(box->offsetMin(), (Vector2{-60, -5}));
}

TEST_F(RectTransformTest, CornersInLocalAndWorldSpace) {
  RectTransform* rt = Child();
  rt->set_anchorMin({0, 1});
  rt->set_anchorMax({0, 1});
  rt->set_pivot({0, 1});
  rt->set_sizeDelta({200, 50});
  rt->set_anchoredPosition({10, -10});
  const auto local = rt->GetLocalCorners();
  // With the pivot at the top-left, that corner is the local origin and y runs from -50 to 0.
  ExpectVec(local[0], {0, -50, 0});
  ExpectVec(local[2], {200, 0, 0});
  // Scaling the canvas leaves the child's own rect at 200 x 50; only the world corners double.
  canvas->set_localScale({2, 2, 1});
  const auto world = rt->GetWorldCorners();
  ExpectVec(world[0], {-780, 480, 0});  // (-390, 240) doubled
  ExpectVec(world[1], {-780, 580, 0});
  // The pivot sits at (-390, 290), so the right edge is at -390 + 200 = -190, doubled to -380.
  ExpectVec(world[2], {-380, 580, 0});
  ExpectVec(world[3], {-380, 480, 0});
}

TEST_F(RectTransformTest, SizeAndEdgeHelpers) {
  RectTransform* rt = Child();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 400);
  EXPECT_NEAR(rt->rect().width, 400, 1e-3f);
  // 400 wanted, less the 800 the stretched anchors already give.
  EXPECT_NEAR(rt->sizeDelta().x, -400, 1e-3f);

  RectTransform* side = Child("Side");
  side->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 100);
  // Sets only the y axis, so the left inset from the call before must survive.
  side->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
  const auto corners = side->GetWorldCorners();
  // In x the anchored position is 10 + 100 * 0.5 = 60, so the pivot is at -340 and the left edge
  // at -390. In y it is -20 - 30 * 0.5 = -35, so the pivot is at 265 and the top at 280.
  ExpectVec(corners[1], {-390, 280, 0});  // top-left: 10 in from the left, 20 down from the top
  EXPECT_NEAR(side->rect().width, 100, 1e-3f);
  EXPECT_NEAR(side->rect().height, 30, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheParentRect) {
  RectTransform* fill = Child();
  fill->set_anchorMin({0, 0});
  fill->set_anchorMax({1, 1});
  fill->set_sizeDelta({0, 0});
  RectTransform* corner = Child("Corner");
  corner->set_anchorMin({1, 1});
  corner->set_anchorMax({1, 1});
  corner->set_anchoredPosition({0, 0});
  // Resizing the parent must reach both kinds of child: the stretched one changes size, the pinned
  // one moves from (400, 300) to the new corner.
  canvas->set_sizeDelta({1000, 600});
  EXPECT_NEAR(fill->rect().width, 1000, 1e-3f);
  ExpectVec(corner->localPosition(), {500, 300, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredPositionOrWorldPlace) {
  RectTransform* panel = Child("Panel");
  panel->set_sizeDelta({200, 200});
  panel->set_anchoredPosition({100, 0});
  RectTransform* item = GameObject::Create("Item")->AddComponent<RectTransform>();
  item->set_anchorMin({0, 0});
  item->set_anchorMax({0, 0});
  item->set_anchoredPosition({5, 5});
  item->SetParent(panel, false);  // laid out in the new parent
  EXPECT_EQ(item->anchoredPosition(), (Vector2{5, 5}));
  // The panel's lower-left corner is (-100, -100) from its pivot, plus the anchored (5, 5).
  ExpectVec(item->localPosition(), {-95, -95, 0});

  const Vector3 world = item->position();
  item->SetParent(canvas, true);  // same place on screen
  ExpectVec(item->position(), world);
  // In the canvas the item sits at x = 100 - 95 = 5, and its anchor is at the left edge, -400, so
  // the anchored x becomes 405.
  EXPECT_NEAR(item->anchoredPosition().x, 405, 1e-3f);
}

TEST_F(RectTransformTest, AddingARectTransformReplacesThePlainOne) {
  GameObject* go = GameObject::Create("G");
  GameObject* child = GameObject::Create("Child", go->transform());
  go->transform()->set_localPosition({3, 4, 5});
  // A handle rather than a raw pointer, so the test can see that the old transform is gone.
  Handle<Transform> old = go->transform();
  auto* rt = go->AddComponent<RectTransform>();
  EXPECT_TRUE(old == nullptr);
  EXPECT_EQ(go->transform(), rt);
  EXPECT_EQ(go->GetComponent<Transform>(), rt);
  EXPECT_EQ(child->transform()->parent(), rt);
  ExpectVec(rt->localPosition(), {3, 4, 5});
  // There is no parent, so the anchor reference is (0, 0) and anchored and local position agree.
  EXPECT_EQ(rt->anchoredPosition3D(), (Vector3{3, 4, 5}));
  EXPECT_EQ(go->AddComponent<RectTransform>(), rt);  // only one
}

// Rects are cached: every change above a rect must reach it, read before and after.
TEST_F(RectTransformTest, ARectReadOnceFollowsEveryChangeAboveIt) {
  // Each change runs after the leaf's rect has been read and cached; leaf_width is the width
  // expected afterwards.
  struct Case {
    const char* what;
    void (*change)(RectTransform* canvas, RectTransform* panel, RectTransform* leaf);
    float leaf_width;
  };
  // Mid and leaf are stretched with no size delta, so the leaf is as wide as the panel. Stretching
  // the panel adds its delta of 200 to the canvas: 800 + 200 = 1000, or 1800 once the canvas is
  // 1600 wide. A leaf moved to the root has no parent rect, so its width is 0.
  const Case cases[] = {
      {"move only", [](RectTransform*, RectTransform* p, RectTransform*) { p->set_anchoredPosition({40, 0}); }, 200},
      {"panel size", [](RectTransform*, RectTransform* p, RectTransform*) { p->set_sizeDelta({300, 100}); }, 300},
      {"panel anchors",
       [](RectTransform*, RectTransform* p, RectTransform*) {
         p->set_anchorMin({0, 0});
         p->set_anchorMax({1, 1});
       },
       1000},
      {"root size", [](RectTransform* c, RectTransform* p, RectTransform* l) {
         p->set_anchorMin({0, 0.5f});
         p->set_anchorMax({1, 0.5f});
         // This read caches 1000 again, so the canvas change below has to drop it through three
         // levels.
         EXPECT_NEAR(l->rect().width, 1000, 1e-3f);
         c->set_sizeDelta({1600, 600});
       }, 1800},
      {"panel offset", [](RectTransform*, RectTransform* p, RectTransform*) { p->set_offsetMax({150, 50}); }, 250},
      {"panel edge", [](RectTransform*, RectTransform* p, RectTransform*) {
         p->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 60);
       }, 60},
      {"leaf to root, kept local",
       [](RectTransform*, RectTransform*, RectTransform* l) { l->SetParent(nullptr, false); }, 0},
      {"leaf to root, kept world",
       [](RectTransform*, RectTransform*, RectTransform* l) { l->SetParent(nullptr, true); }, 0},
      {"leaf to root canvas", [](RectTransform* c, RectTransform*, RectTransform* l) { l->SetParent(c, false); }, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the canvas size left by the "root size" case.
    canvas->set_sizeDelta({800, 600});
    RectTransform* panel = Child("Panel");
    panel->set_sizeDelta({200, 100});
    RectTransform* mid = GameObject::Create("Mid", panel)->AddComponent<RectTransform>();
    mid->set_anchorMin({0, 0});
    mid->set_anchorMax({1, 1});
    mid->set_sizeDelta({0, 0});
    RectTransform* leaf = GameObject::Create("Leaf", mid)->AddComponent<RectTransform>();
    leaf->set_anchorMin({0, 0});
    leaf->set_anchorMax({1, 1});
    leaf->set_sizeDelta({0, 0});
    // Besides checking the setup, this read fills the caches of the leaf and the rects above it.
    EXPECT_NEAR(leaf->rect().width, 200, 1e-3f);
    c.change(canvas, panel, leaf);
    EXPECT_NEAR(leaf->rect().width, c.leaf_width, 1e-3f);
    // Destroyed on its own because some cases move the leaf out from under the panel.
    Object::DestroyImmediate(leaf->gameObject());
    Object::DestroyImmediate(panel->gameObject());
  }
  // A reparent keeping the world place leaves the children where they were; the next move of
  // the parent lays them out in its new rect.
  {
    RectTransform* panel = Child("Panel");
    panel->set_anchorMin({0, 0});
    panel->set_anchorMax({1, 1});
    panel->set_sizeDelta({0, 0});   // 800 x 600
    RectTransform* corner = GameObject::Create("Corner", panel)->AddComponent<RectTransform>();
    corner->set_anchorMin({1, 1});
    corner->set_anchorMax({1, 1});
    corner->set_anchoredPosition({0, 0});
    ExpectVec(corner->localPosition(), {400, 300, 0});
    RectTransform* small = Child("Small");
    small->set_sizeDelta({100, 100});
    panel->SetParent(small, true);   // its rect is now 100 x 100
    ExpectVec(corner->localPosition(), {400, 300, 0});
    // Writing the same value still runs Relayout, which finds the children marked stale and lays
    // them out although only a move was asked for. The corner goes to half of 100 x 100.
    panel->set_anchoredPosition(panel->anchoredPosition());
    ExpectVec(corner->localPosition(), {50, 50, 0});
    Object::DestroyImmediate(small->gameObject());
  }
  // A plain parent that becomes a rect: the rect under it, read while it was plain, follows.
  GameObject* plain = GameObject::Create("Plain");
  RectTransform* under = GameObject::Create("Under", plain->transform())->AddComponent<RectTransform>();
  under->set_anchorMin({0, 0});
  under->set_anchorMax({1, 1});
  under->set_sizeDelta({0, 0});
  // A plain parent counts as a rect of size zero. The read caches that 0, which would be returned
  // again below if the new rect did not drop it.
  EXPECT_NEAR(under->rect().width, 0, 1e-3f);
  plain->AddComponent<RectTransform>();   // 100 x 100 by default
  EXPECT_NEAR(under->rect().width, 100, 1e-3f);
}

}  // namespace
}  // namespace engine
