// Views that show a camera's render texture on a raw image, read back from the screen, and the
// hero view's drag areas driven through the event system.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RawImage.h"
#include "ui/UiEffectTesting.h"
#include "world/BloomEffect.h"
#include "world/HeroModelRender.h"
#include "world/WorldComponents.h"

namespace {

using engine::GameObject;
using engine::PointerAction;
using engine::Vector2;

// A 64 x 64 screen, black from the main camera, with an overlay canvas in screen pixels.
class RenderTextureViewTest : public ui_testing::UiEffectTest {
 protected:
  void SetUp() override {
    UiEffectTest::SetUp();
    RegisterWorldComponents();
    engine::PointerInput::Reset();
    MakeCamera({0, 0, 0, 1});
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    engine::PointerInput::Reset();
    UiEffectTest::TearDown();
  }

  // A child of the canvas with its bottom-left corner at screen pixel (x, y), w x h.
  GameObject* Box(float x, float y, float w, float h, const char* name = "Box") {
    return UiEffectTest::Box(canvas, x, y, w, h, name);
  }
  void Drag(float from, float to) {
    engine::PointerInput::Push({PointerAction::Down, {from, 32}});
    Step();
    for (int i = 1; i <= 2; ++i) {
      engine::PointerInput::Push({PointerAction::Move, {from + (to - from) * (i / 2.0f), 32}});
      Step();
    }
    engine::PointerInput::Push({PointerAction::Up, {to, 32}});
    Step();
  }

  GameObject* canvas = nullptr;
};

TEST_F(RenderTextureViewTest, CreateRenderTextureShowsItsCameraOnTheRawImage) {
  engine::Camera* model = MakeCamera({0, 1, 0, 1}, 1, "Model");
  auto* raw = Box(8, 8, 16, 16)->AddComponent<engine::RawImage>();
  auto* crt = model->gameObject()->AddComponent<CreateRenderTexture>();
  crt->rawImage = raw;
  crt->LoadRenderTexture(16, 16);
  ASSERT_EQ(raw->texture(), crt->renderTexture());
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 0, 255, 0, 255);
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 0, 255);
  crt->Dispose();  // the raw image goes back to plain white
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 255, 255, 255, 255);
}

TEST_F(RenderTextureViewTest, HeroViewShowsItsModelCameraAndTurnsModelsOnDrags) {
  engine::Camera* model_cam = MakeCamera({0, 0, 1, 1}, 1, "ModelCamera");
  auto* raw = Box(8, 8, 16, 16, "Raw")->AddComponent<engine::RawImage>();
  GameObject* area0 = Box(32, 0, 16, 64, "Area0");
  GameObject* area1 = Box(48, 0, 16, 64, "Area1");
  for (GameObject* area : {area0, area1}) {
    area->AddComponent<engine::Image>()->set_color({1, 1, 1, 0});
    area->AddComponent<engine::EventTrigger>();
  }
  GameObject* hero1 = GameObject::Create("hero1");
  GameObject* hero2 = GameObject::Create("hero2");

  GameObject* view_go = GameObject::Create("view");
  view_go->SetActive(false);  // fields first, as scene data sets them
  auto* view = view_go->AddComponent<HeroModelRender>();
  view->modelCamera = model_cam;
  view->rawImage = raw;
  view->eventTriggerRoot0 = area0;
  view->eventTriggerRoot1 = area1;
  view->model1 = hero1;
  view->model2 = hero2;
  view_go->SetActive(true);
  EXPECT_EQ(area0->GetComponent<engine::EventTrigger>()->triggers().size(), 2u);

  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 0, 0, 255, 255);
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 0, 255);

  Drag(33, 47);  // 14 pixels right on the first area
  EXPECT_NEAR(hero1->transform()->localEulerAngles().y, 346, 1e-3f);
  EXPECT_NEAR(hero2->transform()->localEulerAngles().y, 0, 1e-3f);
  Drag(63, 49);  // 14 left on the second
  EXPECT_NEAR(hero2->transform()->localEulerAngles().y, 14, 1e-3f);

  // Gone: the raw image is white again, and the areas' entries no longer reach the view.
  GameObject::DestroyImmediate(view_go);
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 255, 255, 255, 255);
  Drag(33, 47);
  EXPECT_NEAR(hero1->transform()->localEulerAngles().y, 346, 1e-3f);
}

}  // namespace
