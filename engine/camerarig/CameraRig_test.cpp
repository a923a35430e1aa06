/*
 * Checks the camera rig by stepping a player and looking at where the real camera ends up. The
 * fixture supplies one object with a Camera and a CameraRig; the tests add virtual cameras,
 * targets or a shake and compare positions after a step. One test renders instead, and compares
 * whole screens before, during and after a shake. The group test and the plane test at the end
 * call their classes directly, without stepping.
 */
#include "engine/camerarig/CameraRig.h"

#include <gtest/gtest.h>

#include "engine/camerarig/CameraShake.h"
#include "engine/camerarig/TargetGroup.h"
#include "engine/camerarig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTesting.h"

namespace engine {
namespace {

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// Member order matters: initialisers run from top to bottom, so player exists before the objects,
// and cam_go before the components added to it.
struct RigFixture : ::testing::Test {
  Player player;
  GameObject* cam_go = GameObject::Create("cam");
  Camera* cam = cam_go->AddComponent<Camera>();
  CameraRig* rig = cam_go->AddComponent<CameraRig>();

  VirtualCamera* Vcam(const char* name, int priority, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(at);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
};

TEST_F(RigFixture, HighestPriorityWinsAndTiesGoToTheLastEnabled) {
  VirtualCamera* a = Vcam("a", 10, {1, 0, 0});
  VirtualCamera* b = Vcam("b", 10, {2, 0, 0});
  player.Step(0.1f);
  ExpectNear(cam_go->transform()->position(), {2, 0, 0});
  a->set_enabled(false);
  a->set_enabled(true);  // now the last enabled of the two
  player.Step(0.1f);
  ExpectNear(cam_go->transform()->position(), {1, 0, 0});
  // a was enabled last, so b can win here by priority alone.
  b->priority = 11;
  player.Step(0.1f);
  ExpectNear(cam_go->transform()->position(), {2, 0, 0});
}

TEST_F(RigFixture, FramingBodyPutsTheTargetAtItsDistanceAndScreenHeight) {
  GameObject* hero = GameObject::Create("hero");
  hero->transform()->set_position({3, 1, 4});
  VirtualCamera* v = Vcam("v", 10, {0, 0, 0});
  // A tilted and turned view makes the test strict: lifting along the world's up instead of the
  // camera's would miss the expected screen height.
  v->transform()->set_rotation(Quaternion::Euler(30, 45, 0));
  v->follow = hero->transform();
  v->hasFramingBody = true;
  v->followDistance = 8;
  for (float screen_y : {0.5f, 0.25f, 0.8f}) {
    v->followScreenY = screen_y;
    player.Step(0.1f);
    Vector3 vp = cam->WorldToViewportPoint(hero->transform()->position());
    EXPECT_NEAR(vp.x, 0.5f, 1e-3f);
    EXPECT_NEAR(vp.y, screen_y, 1e-3f);
    // The lift is at right angles to the view direction, so the depth stays at followDistance for
    // all three heights.
    EXPECT_NEAR(vp.z, 8, 1e-3f);
  }
  // The target gone: the virtual camera's own placement.
  GameObject::Destroy(hero);
  player.Step(0.1f);
  player.Step(0.1f);
  ExpectNear(cam_go->transform()->position(), {0, 0, 0});
}

TEST_F(RigFixture, TargetGroupFollowsTheWeightedMeanOfLiveTargets) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform()->set_position({0, 0, 0});
  b->transform()->set_position({4, 0, 0});
  auto* group = GameObject::Create("group")->AddComponent<TargetGroup>();
  // Weights 1 and 3 give (0 * 1 + 4 * 3) / 4 = 3.
  group->m_Targets = {{a->transform(), 1, 1}, {b->transform(), 3, 1}};
  Vector3 p;
  ASSERT_TRUE(group->Position(p));
  ExpectNear(p, {3, 0, 0});
  // With b gone its weight must leave the divisor too, and the mean falls back to a at the origin.
  GameObject::DestroyImmediate(b);
  ASSERT_TRUE(group->Position(p));
  ExpectNear(p, {0, 0, 0});
  GameObject::DestroyImmediate(a);
  // With no live target left there is no mean to give, and the caller is told so by the result.
  EXPECT_FALSE(group->Position(p));
}

TEST_F(RigFixture, ShakeIsSeededFadesAndEndsOnThePlacedCamera) {
  Vcam("v", 10, {5, 5, 5});
  auto* shake = cam_go->AddComponent<CameraShake>();
  ASSERT_EQ(CameraShake::Instance(), shake);
  shake->Shake(0.5f, 8, 0.2f, 0.3f);
  shake->Shake(0.25f, 3, 0.0f, 0.5f);
  std::vector<Vector3> first;
  for (int i = 0; i < 6; ++i) {
    player.Step(0.05f);
    Vector3 off = cam_go->transform()->position() - Vector3(5, 5, 5);
    // The whole distance from the resting place equals the current offset, which shows that
    // offsets do not pile up: the rig puts the camera back before the shake is added.
    ExpectNear(off, shake->offset());
    // 1.7321 is about the square root of 3, the length of a vector whose three components are 1.
    // Both shakes at full strength thus reach at most 0.75 * 1.7321, about 1.3.
    EXPECT_LE(off.magnitude(), (0.5f + 0.25f) * 1.7321f + 1e-4f);
    first.push_back(off);
  }
  EXPECT_GT(first[3].magnitude(), 0.0f);
  EXPECT_NE(first[2], first[3]);
  EXPECT_EQ(shake->records().size(), 2u);
  // Six steps came before, so these ten bring the time to 0.8 seconds.
  for (int i = 0; i < 10; ++i) player.Step(0.05f);  // past both fades
  EXPECT_EQ(shake->activeCount(), 0);
  ExpectNear(cam_go->transform()->position(), {5, 5, 5});
}

// The picture itself: a shaken camera moves what it sees between frames, and the screen is
// the one at rest once the shake has faded.
class ShakePixelsTest : public render_testing::RenderTest {};

TEST_F(ShakePixelsTest, TheShakenCameraMovesThePictureAndComesBackToRest) {
  Camera* cam = MakeCamera({0, 0, 0, 1});
  cam->gameObject()->AddComponent<CameraRig>();
  GameObject* v = GameObject::Create("v");
  v->AddComponent<VirtualCamera>()->priority = 1;
  Material white(Shader::Find("Mesh/Unlit"), "white");
  white.SetColor("_Color", {1, 1, 1, 1});
  GameObject* quad = GameObject::Create("quad");
  quad->transform()->set_position({0, 0, 5});
  quad->transform()->set_localScale({1, 1, 1});
  quad->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Quad());
  quad->AddComponent<MeshRenderer>()->set_sharedMaterial(&white);
  auto screen = [] {
    int w = 0, h = 0;
    return ScreenBuffer::ReadRGBA(w, h);
  };
  Step();
  const std::vector<uint8_t> rest = screen();
  // White in the centre and black near the corner show that the quad's edges are in view; a quad
  // filling the screen would look the same however the camera moved.
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 255, 255, 255);
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 0, 255);

  auto* shake = cam->gameObject()->AddComponent<CameraShake>();
  shake->Shake(0.3f, 6, 0.05f, 0.3f);
  std::vector<std::vector<uint8_t>> frames;
  for (int i = 0; i < 8; ++i) {
    Step();
    frames.push_back(screen());
  }
  // The comparisons add 0 or 1. At least 5 of the 8 frames must differ from rest, and 4 of the 7
  // neighbouring pairs from each other, which leaves room for frames that happen to match.
  int moved = 0, changes = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    moved += frames[i] != rest;
    if (i > 0) changes += frames[i] != frames[i - 1];
  }
  EXPECT_GE(moved, 5);    // off its place while shaking
  EXPECT_GE(changes, 4);  // and moving from frame to frame
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(shake->activeCount(), 0);
  // Byte for byte, so even a small leftover offset that changed a pixel would fail.
  EXPECT_TRUE(screen() == rest);
}

TEST(PlaneTest, RaycastHitsInFrontOnly) {
  // The plane lies at height 2, so a ray from height 10 straight down meets it after 8. The upward
  // ray reports -8 although it counts as a miss.
  Plane ground(Vector3::up, Vector3(0, 2, 0));
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  } cases[] = {
      {Ray({0, 10, 0}, {0, -1, 0}), true, 8},
      {Ray({0, 10, 0}, {0, -2, 0}), true, 8},   // the direction is made unit length
      {Ray({0, 10, 0}, {0, 1, 0}), false, -8},  // behind the origin
      {Ray({0, 10, 0}, {1, 0, 0}), false, 0},   // parallel
  };
  for (const Case& c : cases) {
    // A start value that no case expects, so a Raycast that left enter unwritten would be noticed,
    // on a miss as well.
    float enter = 123;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-4f);
  }
  EXPECT_NEAR(ground.GetDistanceToPoint({0, 5, 0}), 3, 1e-5f);
}

}  // namespace
}  // namespace engine
