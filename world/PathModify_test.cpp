// The sprite-sheet walker's legs, ranges, stops and arrival, and the light sprite's point.
#include "world/PathModify.h"

#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneData.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/LightSprite.h"
#include "world/WorldComponents.h"

namespace {

using engine::GameObject;
using engine::Vector2;

struct PathTest : ::testing::Test {
  // Members are built in the order they are declared, so the player exists before the walker
  // object is created.
  engine::Player player;
  GameObject* go = GameObject::Create("walker");
  PathModify* walker = nullptr;
  // The mesh is in place before the first frame, when Start looks for it. Tests can fill in points
  // after this, as Start waits for that frame.
  PathTest() {
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Quad());
    walker = go->AddComponent<PathModify>();
    walker->delay = 0;
  }
  // uv(1) is the second UV set. Every vertex holds the same pair, so the first one stands for all;
  // the (-1, -1) fallback matches no range and avoids reading an empty array.
  Vector2 Range() const {
    const auto uv = walker->mesh()->uv(1);
    EXPECT_EQ(uv.size(), 4u);
    return uv.empty() ? Vector2{-1, -1} : uv[0];
  }
  float X() const { return go->transform()->localPosition().x; }
  // The 0.1 s matters just for the delay; walking advances one step a frame whatever the frame
  // time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) player.Step(0.1f);
  }
};

TEST_F(PathTest, LegsEndOnTheirPointsWithTheRangeOfTheirDirection) {
  walker->points = {{{0, 0, 0}, 0}, {{3, 0, 0}, 0}};
  Frames(1);  // Start resets; the delay runs out: only the leg is set
  // 3 units / speed 1 x 45 steps per second.
  EXPECT_EQ(walker->moveSteps(), 135);
  EXPECT_EQ(Range(), Vector2(0, 7));
  EXPECT_EQ(X(), 0);
  Frames(1);
  EXPECT_NEAR(X(), 1.0f / 45, 1e-5f);
  Frames(134);  // 135 steps: the leg's last one lands on the point
  // Compared exactly, because the closing step assigns the point itself and doesn't add to x.
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(walker->currentPointIdx(), 0);
  Frames(1);  // the 136th frame ends the leg, still on the point
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(walker->currentPointIdx(), 1);
  EXPECT_EQ(Range(), Vector2(16, 23));  // back along -x
  EXPECT_EQ(walker->currentMoveDir, 1);
}

TEST_F(PathTest, TiesGoToZAndStopsShowTheStandingRangeOfTheLastDirection) {
  walker->points = {{{0, 0, 0}, 0}, {{2, 0, 2}, 2}, {{2, 0, 2}, 0}};
  Frames(1);
  // x and z both change by 2, and the tie goes to +z.
  EXPECT_EQ(Range(), Vector2(8, 15));
  EXPECT_EQ(walker->currentMoveDir, 2);
  // The leg is about 2.83 long, which gives 127 steps and so 128 frames.
  Frames(walker->moveSteps() + 1);
  EXPECT_EQ(walker->currentPointIdx(), 1);
  // Points 1 and 2 share a position, so the distance is 0 and direction 2 is kept.
  EXPECT_EQ(Range(), Vector2(40, 47));  // a stop after walking right
  EXPECT_EQ(walker->moveSteps(), 90);   // floor(2 x 45) + 1 frames
  Frames(90);
  EXPECT_EQ(walker->currentPointIdx(), 1);
  Frames(1);
  EXPECT_EQ(walker->currentPointIdx(), 2);
}

TEST_F(PathTest, DurationLongerThanTheWalkHoldsOnThePointAndNoSpeedIsAStop) {
  walker->points = {{{0, 0, 0}, 1}, {{0, 0, 0.1f}, 0}};
  Frames(1);
  EXPECT_EQ(walker->moveSteps(), 45);
  // A step is 1/45, so 0.1 is reached on the fifth; the other 15 frames hold there.
  Frames(20);
  EXPECT_EQ(go->transform()->localPosition().z, 0.1f);  // arrived, then held
  walker->moveSpeed = 0;
  // The index is still 0, so this sets up the same leg again, now as a stop. Its 45 steps come
  // from the duration alone, and its zero direction leaves the position untouched.
  walker->ChangeSeq();
  EXPECT_EQ(walker->moveSteps(), 45);
  EXPECT_EQ(Range(), Vector2(40, 47));
  Frames(10);
  EXPECT_EQ(go->transform()->localPosition().z, 0.1f);
}

TEST_F(PathTest, DelayThenWalkAndHideOnArrivalAtTheLastPoint) {
  walker->delay = 0.25f;
  walker->bAutoDisable = true;
  // Each leg of 0.05 has floor(2.25) = 2 steps and so 3 frames, the third of which lands on the
  // point.
  walker->points = {{{0, 0, 0}, 0}, {{0.05f, 0, 0}, 0}, {{0.1f, 0, 0}, 0}, {{0.15f, 0, 0}, 0}};
  Frames(3);  // 0.1, 0.2, 0.3: the third frame only sets the leg up
  EXPECT_EQ(X(), 0);
  Frames(1);
  EXPECT_GT(X(), 0);
  // Three legs of 3 frames need 9 in all; the bound of 40 just ends the loop if the walker is
  // never hidden.
  for (int i = 0; i < 40 && go->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(walker->currentPointIdx(), 3);
  // Still at the last point: the leg back to the first is set up when the object is hidden, but no
  // step of it is taken.
  EXPECT_NEAR(X(), 0.15f, 1e-6f);
}

TEST(PathModifyTest, WayPointsComeFromSceneData) {
  RegisterWorldComponents();
  engine::Player player;
  std::vector<GameObject*> roots;
  // An empty string means success; otherwise the result is the error text.
  ASSERT_EQ(engine::SceneData::Instantiate(R"({"objects": [{"name": "w", "components": [
    {"type": "PathModify", "fields": {"moveSpeed": 2, "bAutoDisable": true, "rightIndex": [1, 2],
      "points": [{"pos": [1, 0, 2], "duration": 0.5}, {"pos": [4, 0, 2]}]}}]}]})", nullptr, roots), "");
  auto* walker = roots.at(0)->GetComponent<PathModify>();
  ASSERT_EQ(walker->points.size(), 2u);
  EXPECT_EQ(walker->points[0].pos, engine::Vector3(1, 0, 2));
  EXPECT_EQ(walker->points[0].duration, 0.5f);
  // The second point gives no duration, so the default of 0 stays.
  EXPECT_EQ(walker->points[1].duration, 0);
  EXPECT_EQ(walker->rightIndex, Vector2(1, 2));
  EXPECT_EQ(walker->moveSpeed, 2);
  EXPECT_TRUE(walker->bAutoDisable);
  // 7 is not an object, so the way point reader returns an error. The test asks for some error,
  // not its wording.
  EXPECT_NE(engine::SceneData::Instantiate(R"({"objects": [{"name": "bad", "components": [
    {"type": "PathModify", "fields": {"points": [7]}}]}]})", nullptr, roots), "");
}

TEST(PathModifyTest, WithoutAMeshItSaysSoAndStops) {
  engine::Player player;
  engine::ScopedLogCapture capture;
  auto* walker = GameObject::Create("bare")->AddComponent<PathModify>();
  walker->points = {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}};
  // The first frame runs Start, whose Reset looks for the mesh and logs, well before the default
  // delay of 3 s is over.
  player.Step(0.1f);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "CANNOT FIND MESH FILTER"));
  EXPECT_FALSE(walker->enabled());
  // With no renderer no material is kept, so the sheet call below has nothing to write to. Getting
  // through both without a crash is the check.
  walker->InitMaterial();  // no renderer either
  walker->SetMaterialSheet(8, 8);
}

TEST(PathModifyTest, MaterialSheetOnTheRenderersOwnCopy) {
  engine::Player player;
  // The cast gives the null pointer a type, so the constructor taking a shader is chosen.
  engine::Material shared(static_cast<engine::Shader*>(nullptr), "sheet");
  GameObject* go = GameObject::Create("w");
  go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&shared);
  auto* walker = go->AddComponent<PathModify>();
  walker->InitMaterial();
  walker->SetMaterialSheet(8, 4);
  EXPECT_EQ(go->GetComponent<engine::Renderer>()->material()->GetVector("_Sheet"), engine::Vector4(8, 4, 0, 0));
  // The shared material stays at zero, which shows the write went to the renderer's own copy.
  EXPECT_EQ(shared.GetVector("_Sheet"), engine::Vector4(0, 0, 0, 0));
}

TEST(LightSpriteTest, LightPointInWorldSpaceAndTheEnabledList) {
  engine::Player player;
  engine::Texture2D tex(200, 400);
  // 200 x 400 pixels at 100 per unit make a sprite of 2 x 4 units.
  auto sprite = engine::Sprite::Create(&tex, {0, 0, 200, 400}, {0.5f, 0.5f}, 100);
  GameObject* go = GameObject::Create("light");
  go->transform()->set_position({10, 5, 0});
  auto* light = go->AddComponent<LightSprite>();
  light->sprite = sprite.get();
  light->lightOrigin = {0.5f, 1, 0};
  // No frame has been stepped: adding the component already enabled it and put it in the list.
  ASSERT_EQ(LightSprite::list.size(), 1u);
  light->UpdateMeshData(true);
  // x is 10 + 0.5 x 2 and y is 5 + 1 x 4.
  for (Vector2 uv : light->uv1Buffer()) EXPECT_EQ(uv, Vector2(11, 9));
  // A marker value: if the next call recomputed the point, it would be overwritten with (11, 9).
  light->UpdateUV1({0, 0});
  light->UpdateMeshData(false);  // nothing changed: left alone
  EXPECT_EQ(light->uv1Buffer()[0], Vector2(0, 0));
  go->transform()->set_position({0, 0, 0});
  light->UpdateMeshData(false);
  // The move alone triggers the update, without force. At the origin just the scaled light origin
  // (1, 4) is left.
  EXPECT_EQ(light->uv1Buffer()[0], Vector2(1, 4));
  light->color = {1, 0, 0, 1};
  light->UpdateColor();
  EXPECT_TRUE(light->isMeshDirty());
  EXPECT_EQ(light->colorBuffer()[3], engine::Color(1, 0, 0, 1));
  // The list is static and outlives this test, so leaving it empty matters to later ones too.
  light->set_enabled(false);
  EXPECT_TRUE(LightSprite::list.empty());
}

}  // namespace
