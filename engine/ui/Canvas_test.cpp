/*
 * Exercises canvases through the rects they produce: root canvases sized from the screen and scale
 * factor, children placed by anchors in screen pixels, and nested or world-space canvases that
 * keep their own size. Layout is read either straight after a change, after a player step, or
 * after ForceUpdateCanvases, and which of these a test uses is part of what it checks. The last
 * two tests cover canvas groups combined up the hierarchy and a canvas built from scene data.
 */
#include "engine/ui/Canvas.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// Corners come in the order bottom-left, top-left, top-right, bottom-right, and must lie at z 0.
// The trace names the failing corner by its index.
void ExpectCorners(const std::array<Vector3, 4>& got, Vector2 min, Vector2 max) {
  const Vector2 want[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
    EXPECT_NEAR(got[i].z, 0, 1e-3f);
  }
}

// Resets the application around each test, so objects and screen size do not carry over.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::ResetForTests(); }
  void TearDown() override { Application::ResetForTests(); }

  RectTransform* Child(Transform* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
  }

  Player player;
};

TEST_F(CanvasTest, RootCanvasCoversTheScreenAndChildrenLandInScreenPixels) {
  Screen::SetResolution(1920, 1080);
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  canvas->set_scaleFactor(1.5f);
  RectTransform* root = canvas->rectTransform();
  ASSERT_NE(root, nullptr);
  // The rect is in design units, 1920 / 1.5 by 1080 / 1.5, while the world corners are in screen
  // pixels with the origin at the bottom-left.
  EXPECT_FLOAT_EQ(root->rect().width, 1280);
  EXPECT_FLOAT_EQ(root->rect().height, 720);
  ExpectCorners(root->GetWorldCorners(), {0, 0}, {1920, 1080});

  // 100 x 100 at 100 right of the centre: centre (960 + 150, 540), half size 75.
  RectTransform* box = Child(root, "Box");
  box->set_sizeDelta({100, 100});
  box->set_anchoredPosition({100, 0});
  ExpectCorners(box->GetWorldCorners(), {1035, 465}, {1185, 615});

  // Top-left corner, 10 in: (10, -10) design units from the top-left, times 1.5.
  RectTransform* badge = Child(root, "Badge");
  // Anchor and pivot are both the top-left corner, so the anchored position is the distance
  // between those corners. The 200 x 50 size becomes 300 x 75 pixels, from y 990 to 1065.
  badge->set_anchorMin({0, 1});
  badge->set_anchorMax({0, 1});
  badge->set_pivot({0, 1});
  badge->set_sizeDelta({200, 50});
  badge->set_anchoredPosition({10, -10});
  ExpectCorners(badge->GetWorldCorners(), {15, 1080 - 15 - 75}, {15 + 300, 1080 - 15});

  // A stretched child of a stretched child: the screen minus 20 design units all round.
  RectTransform* panel = Child(root, "Panel");
  panel->set_anchorMin({0, 0});
  panel->set_anchorMax({1, 1});
  // With stretched anchors the size delta is added to the parent's size: 1280 - 40 = 1240 wide and
  // centred, so 20 units, or 30 pixels, are left on each side.
  panel->set_sizeDelta({-40, -40});
  ExpectCorners(panel->GetWorldCorners(), {30, 30}, {1890, 1050});
  RectTransform* inner = Child(panel, "Inner");
  // The anchors pick the right half and the lower half of the panel, not of the screen: x from the
  // middle of 30..1890, which is 960, and y up to the middle of 30..1050, which is 540.
  inner->set_anchorMin({0.5f, 0});
  inner->set_anchorMax({1, 0.5f});
  inner->set_sizeDelta({0, 0});
  ExpectCorners(inner->GetWorldCorners(), {960, 30}, {1890, 540});
}

TEST_F(CanvasTest, LayoutFollowsScreenChangesAtTheEndOfTheFrame) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  RectTransform* root = canvas->rectTransform();
  // After the reset the screen is 1280 wide and the factor is 1.
  EXPECT_FLOAT_EQ(root->rect().width, 1280);
  Screen::SetResolution(800, 600);
  EXPECT_FLOAT_EQ(root->rect().width, 1280);  // not yet
  player.Step(0.016f);
  EXPECT_FLOAT_EQ(root->rect().width, 800);
  EXPECT_FLOAT_EQ(root->rect().height, 600);
  Screen::SetResolution(1024, 768);
  // Brings the layout up to date at once, with no frame stepped.
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(root->rect().width, 1024);
}

TEST_F(CanvasTest, NestedAndWorldSpaceCanvasesKeepTheirOwnRects) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  canvas->set_scaleFactor(2);
  RectTransform* holder = Child(canvas->transform(), "Holder");
  holder->set_sizeDelta({300, 200});
  auto* nested = holder->gameObject()->AddComponent<Canvas>();
  EXPECT_TRUE(canvas->isRootCanvas());
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), canvas);
  // The nested canvas was never given a factor; it reports its root's, and the same goes for the
  // pixels per unit below.
  EXPECT_FLOAT_EQ(nested->scaleFactor(), 2);
  canvas->set_referencePixelsPerUnit(50);
  EXPECT_FLOAT_EQ(nested->referencePixelsPerUnit(), 50);
  EXPECT_FLOAT_EQ(holder->rect().width, 300);

  GameObject* world_go = GameObject::Create("World");
  auto* world = world_go->AddComponent<Canvas>();
  // A world-space canvas is sized by its own size delta, so neither the step nor the forced update
  // may stretch it to the screen.
  world->set_renderMode(RenderMode::WorldSpace);
  world->rectTransform()->set_sizeDelta({4, 3});
  player.Step(0.016f);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(world->rectTransform()->rect().width, 4);

  // Taken out of its parent canvas, the nested one becomes a root and covers the screen.
  holder->SetParent(nullptr, false);
  EXPECT_TRUE(nested->isRootCanvas());
  // The width is 1280 and not 640, so the new root lays out with a factor of 1 rather than the 2
  // of its former root.
  EXPECT_FLOAT_EQ(holder->rect().width, 1280);
}

TEST_F(CanvasTest, RefusesAScaleFactorThatIsNotPositive) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  ScopedLogCapture capture;
  canvas->set_scaleFactor(0);
  canvas->set_scaleFactor(-1);
  // Both calls leave the old factor in place, and each logs one error.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);
}

TEST_F(CanvasTest, CanvasGroupsMultiplyUntilOneIgnoresItsParents) {
  GameObject* top = GameObject::Create("Top");
  GameObject* mid = GameObject::Create("Mid", top->transform());
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  auto* top_group = top->AddComponent<CanvasGroup>();
  top_group->set_alpha(0.5f);
  auto* mid_group = mid->AddComponent<CanvasGroup>();
  mid_group->set_alpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf), 0.25f);
  mid_group->set_ignoreParentGroups(true);
  // The middle group still counts itself and then ends the walk, so the top group's 0.5 is left
  // out.
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf), 0.5f);
  mid_group->set_enabled(false);
  // A disabled group is skipped together with its ignoreParentGroups flag, so the walk reaches the
  // top again.
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf), 0.5f);  // only the top one counts now
  top_group->set_alpha(7);
  EXPECT_FLOAT_EQ(top_group->alpha(), 1);

  auto* button = leaf->AddComponent<Button>();
  EXPECT_TRUE(button->IsInteractable());
  top_group->set_interactable(false);
  EXPECT_FALSE(button->IsInteractable());
  // The group's veto shows only in IsInteractable; the button's own switch is untouched.
  EXPECT_TRUE(button->interactable());
  mid_group->set_enabled(true);  // ignores the top group's veto
  EXPECT_TRUE(button->IsInteractable());
  // No group here has turned blocksRaycasts off, and its default is true.
  EXPECT_TRUE(CanvasGroup::GroupsBlockRaycasts(leaf));
}

TEST_F(CanvasTest, SceneDataCanvasGetsItsRectAndScaleWhenItWakes) {
  // Scene data names components by type, so the types have to be registered before Instantiate.
  UiComponentTypes::RegisterAll();
  Screen::SetResolution(1920, 1080);
  // No RectTransform entry: the canvas makes its own.
  constexpr const char* kScene = R"({"objects": [{"name": "UIRoot", "components": [
      {"type": "Canvas", "fields": {"sortingOrder": 10}},
      {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "screenMatchMode": 1}}]}]})";
  std::vector<GameObject*> roots;
  // The returned string is an error message, empty on success.
  ASSERT_EQ(SceneData::Instantiate(kScene, nullptr, roots), "");
  auto* canvas = roots.at(0)->GetComponent<Canvas>();
  ASSERT_NE(canvas->rectTransform(), nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 10);
  // The enum values of 1 select ScaleWithScreenSize and Expand, so 1920 x 1080 gives 1.5. No frame
  // is stepped: the rect and scale must be right as soon as the objects exist.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 1280);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 720);
}

}  // namespace
}  // namespace engine
