// Cameras and the hero view: the viewport fit, camera-plane geometry, the virtual-camera
// library and the hero model's texture, drags and trigger pick.
#include "world/CameraControl.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camerarig/TargetGroup.h"
#include "engine/camerarig/VirtualCamera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTesting.h"
#include "world/CameraPlaneView.h"
#include "world/DolvaneCameraHelper.h"
#include "world/HeroModelRender.h"
#include "world/WorldComponents.h"

namespace {

using engine::GameObject;
using engine::Vector3;

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// The first two cases sit exactly on the limits of the range. 2532 / 1170 is about 2.164, so the
// width is 2 / 2.164 = 0.9242 and each side bar 0.0379.
TEST(CameraControlTest, ViewportFitsTheDesignedAspectRange) {
  struct Case {
    int w, h;
    engine::Rect want;
  } cases[] = {
      {1280, 720, {0.1f, 0.2f, 0.7f, 0.6f}},  // 16:9: left as it was
      {2400, 1200, {0.1f, 0.2f, 0.7f, 0.6f}},  // 2:1: left as it was
      {1024, 768, {0, 0.125f, 1, 0.75f}},
      {2532, 1170, {0.0379f, 0, 0.9242f, 1}},
  };
  engine::Player player;
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.w, c.h);
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<engine::Camera>();
    // An unusual rect, so that "left as it was" can't be confused with a fitted one, which spans
    // the full width or height.
    cam->rect = {0.1f, 0.2f, 0.7f, 0.6f};
    go->AddComponent<CameraControl>();
    // The fit happens in Start, which runs with this first step and not when the component is
    // added.
    player.Step(0.1f);
    EXPECT_NEAR(cam->rect.x, c.want.x, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->rect.y, c.want.y, 1e-4f);
    EXPECT_NEAR(cam->rect.width, c.want.width, 1e-4f);
    EXPECT_NEAR(cam->rect.height, c.want.height, 1e-4f);
    GameObject::DestroyImmediate(go);
  }
  // The resolution is global state, so it is set back for the tests that follow.
  engine::Screen::SetResolution(1280, 720);
}

class CameraControlPixelTest : public engine::render_testing::RenderTest {};

TEST_F(CameraControlPixelTest, BarsShowOnTheScreenOutsideTheFittedViewport) {
  struct Case {
    int w, h;
    int inside_x, inside_y, bar_x, bar_y;
  } cases[] = {
      {64, 48, 32, 24, 32, 2},    // 4:3: bars above and below (6 rows each)
      {160, 64, 80, 32, 4, 32},   // 5:2: bars at the sides (16 columns each)
  };
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.w, c.h);
    // Asks for the full viewport, so any bar on the screen comes from the fit.
    engine::Camera* cam = MakeCamera({0, 0, 1, 1});
    cam->gameObject()->AddComponent<CameraControl>();
    // Runs Start and draws the frame, so the pixels read below already use the fitted rect.
    Step();
    EXPECT_PIXEL(ScreenPixel(c.inside_x, c.inside_y), 0, 0, 255, 255);
    const engine::Color32 bar = ScreenPixel(c.bar_x, c.bar_y);
    // Only blue is compared, as that is the channel the camera fills inside its viewport.
    EXPECT_EQ(bar.b, 0) << c.w << "x" << c.h;
    GameObject::DestroyImmediate(cam->gameObject());
  }
}

TEST(CameraPlaneViewTest, IntersectionsAndTheFourPointMatrix) {
  const engine::Plane ground(Vector3::up, Vector3::zero);
  // Falling 5 units at 45 degrees moves the ray 5 units along x.
  ExpectNear(CameraPlaneView::GetIntersection(ground, {{0, 5, 0}, {1, -1, 0}}), {5, 0, 0});
  ExpectNear(CameraPlaneView::GetIntersection(ground, {{0, 5, 0}, {1, 0, 0}}), {0, 0, 0});  // parallel
  ExpectNear(CameraPlaneView::GetIntersection(ground, {{0, 5, 0}, {0, 1, 0}}), {0, 0, 0});  // behind

  engine::Player player;
  engine::Screen::SetResolution(1280, 720);
  GameObject* go = GameObject::Create("cam");
  auto* cam = go->AddComponent<engine::Camera>();
  go->transform()->set_position({0, 10, 0});
  go->transform()->set_rotation(engine::Quaternion::Euler(90, 0, 0));  // looking straight down
  const auto corners = CameraPlaneView::GetCameraPlaneIntersection(cam, Vector3::up, Vector3::zero);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_LT(corners[0].x, corners[1].x);  // bottom-left, bottom-right
  EXPECT_LT(corners[0].z, corners[2].z);  // bottom-left below top-left
  // The camera is right above the origin, so opposite corners mirror each other through it.
  ExpectNear(corners[3], {-corners[0].x, 0, -corners[0].z});

  const std::vector<Vector3> from = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The same points scaled by (2, 3, 1) and shifted by (1, 1, 1), so the matrix must carry both a
  // scale and a translation.
  const std::vector<Vector3> to = {{1, 1, 1}, {3, 1, 1}, {1, 4, 1}, {1, 1, 2}};
  const engine::Matrix4x4 m = CameraPlaneView::GetTransformMatrix(from, to);
  for (size_t i = 0; i < 4; ++i) ExpectNear(m.MultiplyPoint3x4(from[i]), to[i]);
  // Coplanar points, or too few: no inverse, the zero matrix.
  const std::vector<Vector3> flat = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  EXPECT_EQ(CameraPlaneView::GetTransformMatrix(flat, to), engine::Matrix4x4::zero);
  // One point leaves three zero columns, so the determinant is 0.
  EXPECT_EQ(CameraPlaneView::GetTransformMatrix({{1, 2, 3}}, to), engine::Matrix4x4::zero);
}

TEST(DolvaneCameraHelperTest, PriorityAddsGroupsReplaceAndGuardsHold) {
  engine::Player player;
  GameObject* go = GameObject::Create("vcam");
  auto* v = go->AddComponent<engine::VirtualCamera>();
  auto* group = go->AddComponent<engine::TargetGroup>();
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  DolvaneCameraHelper::SetCameraPriority(go, 5);
  DolvaneCameraHelper::SetCameraPriority(go, 5);
  // Two calls with 5 add up from the starting 10; setting the value would have given 5.
  EXPECT_EQ(v->priority, 20);
  DolvaneCameraHelper::SetCameraPriority(go, -5);
  EXPECT_EQ(v->priority, 15);
  DolvaneCameraHelper::SetCMFollowTarget(go, a);
  EXPECT_EQ(v->follow.get(), a->transform());
  // Three entries beforehand show that the call below replaces the list: adding to it would leave
  // five.
  group->m_Targets.resize(3);
  DolvaneCameraHelper::SetCMFollowTwoTarget(go, a, b);
  // Stops the test here on a wrong size, as the lines below index the second entry.
  ASSERT_EQ(group->m_Targets.size(), 2u);
  EXPECT_EQ(group->m_Targets[1].target.get(), b->transform());
  EXPECT_EQ(group->m_Targets[1].weight, 1);
  EXPECT_EQ(group->m_Targets[1].radius, 1);
  // Without a framing body, distance and height are left alone, quietly.
  DolvaneCameraHelper::SetCMFollowDistance(go, 3);
  DolvaneCameraHelper::SetCMFollowScreenY(nullptr, 0.2f);
  // Still the starting distance, so the call with 3 changed nothing while hasFramingBody was
  // false.
  EXPECT_EQ(v->followDistance, 10);
  v->hasFramingBody = true;
  DolvaneCameraHelper::SetCMFollowDistance(go, 3);
  DolvaneCameraHelper::SetCMFollowScreenY(go, 0.2f);
  EXPECT_EQ(v->followDistance, 3);
  EXPECT_EQ(v->followScreenY, 0.2f);
  // Priority and targets throw on a null object or a missing component, while the framing setters
  // above return quietly.
  EXPECT_THROW(DolvaneCameraHelper::SetCameraPriority(nullptr, 1), std::runtime_error);
  // a has neither a virtual camera nor a target group, which is what makes this call and the next
  // one fail.
  EXPECT_THROW(DolvaneCameraHelper::SetCMFollowTarget(a, b), std::runtime_error);
  EXPECT_THROW(DolvaneCameraHelper::SetCMFollowTwoTarget(a, a, b), std::runtime_error);
}

TEST(HeroModelRenderTest, TextureDragsAndTheTriggerPick) {
  RegisterWorldComponents();
  engine::Player player;
  // A baseline, so the checks below compare differences and don't depend on textures alive before
  // this test.
  const int live = engine::RenderTexture::liveCount();
  GameObject* cam_go = GameObject::Create("modelCam");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  GameObject* image = GameObject::Create("raw");
  // The fractions show the rounding: 300.7 is cut to 300, and 0.2 would be cut to 0 and is raised
  // to 1.
  image->AddComponent<engine::RectTransform>()->set_sizeDelta({300.7f, 0.2f});
  auto* raw = image->AddComponent<engine::RawImage>();
  GameObject* model = GameObject::Create("hero");

  GameObject* view_go = GameObject::Create("view");
  view_go->SetActive(false);  // fields first, as scene data sets them
  auto* view = view_go->AddComponent<HeroModelRender>();
  view->modelCamera = cam;
  view->rawImage = raw;
  view->model1 = model;
  view_go->SetActive(true);
  // An assert, because the size checks below dereference the texture.
  ASSERT_NE(view->renderTexture(), nullptr);
  EXPECT_EQ(view->renderTexture()->width(), 300);
  EXPECT_EQ(view->renderTexture()->height(), 1);  // at least one pixel
  EXPECT_EQ(cam->targetTexture(), view->renderTexture());
  EXPECT_EQ(engine::RenderTexture::liveCount(), live + 1);

  // Sets the position the next drag is measured from.
  view->OnAreaPointerDown(0, 100);
  view->OnAreaDrag(0, 130);
  // A drag of 30 to the right turns the model by -30 degrees, which reads as 330 in the 0 to 360
  // range.
  EXPECT_NEAR(model->transform()->localEulerAngles().y, 330, 1e-3f);
  view->OnAreaDrag(1, 500);  // no second model: nothing
  // An index past the known models must be ignored as well, not used to read beyond them.
  view->OnAreaDrag(7, 500);

  std::set<int> picked;
  // With two possible results, 200 draws make it practically impossible to miss one by chance.
  for (int i = 0; i < 200; ++i) picked.insert(HeroModelRender::PickTrigger(3));
  EXPECT_EQ(picked, (std::set<int>{0, 1}));  // the last entry is never drawn
  // With a single entry, leaving out the last one would leave nothing to draw, so index 0 is
  // returned.
  EXPECT_EQ(HeroModelRender::PickTrigger(1), 0);
  view->animatorTriggers = {"a;b", "c"};
  view->UpdateAnimator();  // no model root: quietly nothing
  view->StartAnimation();
  // Looks for a pending call by method name, so the animation start has scheduled the next trigger
  // pick.
  EXPECT_TRUE(view->IsInvoking("UpdateAnimator"));

  // Destroyed at once, so the texture count and the camera's target can be checked on the next
  // lines. The camera is on another object and survives.
  GameObject::DestroyImmediate(view_go);
  EXPECT_EQ(engine::RenderTexture::liveCount(), live);
  EXPECT_EQ(cam->targetTexture(), nullptr);

  // Added to an active object with no fields set: without a camera and a raw image no texture is
  // made.
  auto* bg = GameObject::Create("bg")->AddComponent<HeroModelRender>();
  EXPECT_EQ(bg->renderTexture(), nullptr);
}

// Each name of the drawn entry is set on the model's animator; a name its controller lacks is
// a warning naming it, and the entry's other names still take effect.
TEST(HeroModelRenderTest, TriggerNamesAreCheckedAgainstTheModelsController) {
  engine::Player player;
  std::string error;
  // The smallest controller that can show the effect: one trigger, wave, which leads from the idle
  // state to the wave state.
  auto controller = engine::AnimatorController::FromJson(
      {{"name", "Hero"},
       {"parameters", {{{"name", "wave"}, {"type", "trigger"}}}},
       {"clips", {{{"name", "Idle"}, {"wrapMode", "loop"}, {"length", 1}, {"curves", nlohmann::json::array()}}}},
       {"layers",
        {{{"name", "Base Layer"},
          {"defaultState", "idle"},
          {"states", {{{"name", "idle"}, {"clip", "Idle"}}, {{"name", "wave"}, {"clip", "Idle"}}}},
          {"transitions", {{{"from", "idle"}, {"to", "wave"}, {"conditions", {{{"parameter", "wave"}, {"mode", "if"}}}}}}}}}}},
      "Hero.controller", error);
  ASSERT_NE(controller, nullptr) << error;
  GameObject* root = GameObject::Create("root");
  GameObject* model = GameObject::Create("model");
  // The animator sits on a child of modelRoot, so the view has to look below the root to find it.
  model->transform()->SetParent(root->transform());
  auto* animator = model->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(controller);
  auto* view = GameObject::Create("view")->AddComponent<HeroModelRender>();
  view->modelRoot = root;
  // A single entry, so the random pick is certain. The unknown name comes first, to show that it
  // doesn't stop the valid one after it.
  view->animatorTriggers = {"wav;wave"};
  // Opened after the set-up, so the log compared below starts with UpdateAnimator.
  engine::ScopedLogCapture log;
  view->UpdateAnimator();
  // The whole list is compared, so a second warning, for instance about wave, would fail too.
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
            std::vector<std::string>{"Animator.SetTrigger: parameter 'wav' does not exist"});
  // The trigger is only set so far; the state machine acts on it during this step.
  player.Step(0.1f);
  // After 0.1 s the animator may have arrived or still be blending, and either one proves that the
  // trigger was taken.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("wave") || animator->IsInTransition(0));
}

}  // namespace
