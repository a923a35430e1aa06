// The curve formulas, the curve component and the walker's run modes.
#include "world/BezierWalker.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "world/Bezier.h"
#include "world/BezierCurve.h"

namespace {

using engine::Vector3;

// Checks each axis on its own, so a failure shows which component is off. The default tolerance
// leaves room for float rounding in the curve sums.
void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

TEST(BezierTest, FormulasAndTheDefaultCurve) {
  // The quadratic derivative takes t as given; the points clamp it.
  ExpectNear(Bezier::GetFirstDerivative({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 2.0f), {2, 0, 0});
  // 2(1-t)(b-a) + 2t(c-b) at t = 2 is -2 + 8 = 6. A clamped t would give 4, so this uneven case
  // tells the two apart, while the evenly spaced one above gives 2 for any t.
  ExpectNear(Bezier::GetFirstDerivative({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, 2.0f), {6, 0, 0});
  ExpectNear(Bezier::GetPoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), {1, 1, 0});
  // t = 7 is taken as 1, which gives the last control point.
  ExpectNear(Bezier::GetPoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 7.0f), {2, 0, 0});

  engine::Player player;
  auto* curve = engine::GameObject::Create("c")->AddComponent<BezierCurve>();
  // The default curve runs evenly from x = 1 to x = 4, so x = 1 + 3t and the velocity is 3
  // throughout; t = 2 and t = -1 give the two ends.
  struct { float t; Vector3 point; } cases[] = {{0, {1, 0, 0}}, {1, {4, 0, 0}}, {0.5f, {2.5f, 0, 0}},
                                                {2, {4, 0, 0}}, {-1, {1, 0, 0}}};
  for (const auto& c : cases) {
    ExpectNear(curve->GetPoint(c.t), c.point);
    ExpectNear(curve->GetVelocity(c.t), {3, 0, 0});
    ExpectNear(curve->GetDirection(c.t), {1, 0, 0});
  }
  curve->points = {{0, 0, 0}, {0, 0, 1}};  // short data: the last point stands in
  ExpectNear(curve->GetPoint(1), {0, 0, 1});
  curve->Reset();
  ExpectNear(curve->GetPoint(0), {1, 0, 0});
}

// Members are built in declaration order, so the player exists before the object and its walker,
// and is destroyed after the other members.
struct WalkerTest : ::testing::Test {
  engine::Player player;
  engine::GameObject* go = engine::GameObject::Create("walker");
  BezierWalker* walker = go->AddComponent<BezierWalker>();
  int finished = 0;
  engine::GameObject* finished_with = nullptr;
  WalkerTest() {
    walker->onBezierWalkerFini = [this](engine::GameObject* g) {
      ++finished;
      finished_with = g;
    };
  }
  // With the default curve and the linear speed curve this is 1 + 3 * progress, so tests can read
  // the movement from one number.
  float X() const { return go->transform()->localPosition().x; }
};

TEST_F(WalkerTest, OnceEndsAtTheEndCallsBackOnceAndDisables) {
  ASSERT_NE(go->GetComponent<BezierCurve>(), nullptr);
  // 1.2 s against a duration of 1: the run ends on the way, and the steps left over would show a
  // second call back.
  for (int i = 0; i < 6; ++i) player.Step(0.2f);
  EXPECT_NEAR(X(), 4, 1e-5f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finished_with, go);
  EXPECT_FALSE(walker->enabled());
  // No player step follows: the 0.2 of progress comes from the reset itself, which reuses the last
  // frame's 0.2 s.
  walker->ResetToBegining();  // one step at once, from the start
  EXPECT_TRUE(walker->enabled());
  EXPECT_NEAR(walker->progress(), 0.2f, 1e-5f);
}

TEST_F(WalkerTest, LoopKeepsTheFractionAndPingPongTurns) {
  walker->walkMode = BeizerWalkerMode::Loop;
  walker->duration = 2;
  player.Step(1.9f);  // 0.95
  player.Step(0.2f);  // 1.05 -> 0.05
  EXPECT_NEAR(walker->progress(), 0.05f, 1e-4f);
  player.Step(5.1f);  // a long frame: 2.6 -> 0.6
  EXPECT_NEAR(walker->progress(), 0.6f, 1e-4f);
  EXPECT_NEAR(X(), 1 + 3 * 0.6f, 1e-3f);

  walker->walkMode = BeizerWalkerMode::PingPong;
  // 0.6 + 1.0 / 2 = 1.1. The turn stops at 1 and drops the extra 0.1, unlike Loop, which carries
  // it over.
  player.Step(1.0f);  // 1.1 -> 1, turning back
  EXPECT_NEAR(walker->progress(), 1, 1e-5f);
  player.Step(0.5f);
  EXPECT_NEAR(walker->progress(), 0.75f, 1e-5f);
  // 0.75 - 1 = -0.25 becomes 0, so the next half second leads to 0.25.
  player.Step(2.0f);  // below 0 -> 0, forward again
  EXPECT_NEAR(walker->progress(), 0, 1e-5f);
  player.Step(0.5f);
  EXPECT_NEAR(walker->progress(), 0.25f, 1e-5f);
  EXPECT_EQ(finished, 0);
}

TEST_F(WalkerTest, NoDurationEndsAtOnceInEveryMode) {
  for (BeizerWalkerMode mode : {BeizerWalkerMode::Once, BeizerWalkerMode::Loop, BeizerWalkerMode::PingPong}) {
    finished = 0;
    walker->walkMode = mode;
    walker->duration = 0;
    // In Once the reset's own step already finishes the run and disables the walker, so the two
    // steps below must not add a call. The reset also enables the walker again for the next mode.
    walker->ResetToBegining();
    player.Step(0.1f);
    player.Step(0.1f);
    EXPECT_NEAR(X(), 4, 1e-5f);
    EXPECT_EQ(finished, mode == BeizerWalkerMode::Once ? 1 : 0);
    EXPECT_EQ(walker->enabled(), mode != BeizerWalkerMode::Once);
  }
}

TEST_F(WalkerTest, LookForwardTurnsAlongTheCurve) {
  walker->lookForward = true;
  go->GetComponent<BezierCurve>()->points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
  player.Step(0.5f);
  ExpectNear(go->transform()->forward(), {0, 0, 1});
  // Replaced in the middle of the run: the next step must take its direction from the new points.
  go->GetComponent<BezierCurve>()->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  player.Step(0.1f);
  ExpectNear(go->transform()->forward(), {1, 0, 0});
}

}  // namespace
