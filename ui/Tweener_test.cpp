// The tween engine: timing, styles, easing, directions and the finish notifications.
#include "ui/Tweener.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "ui/TweenTesting.h"
#include "ui/UITools.h"

namespace Pelkar::UI::testing {
namespace {

using Method = Tweener::Method;
using Style = Tweener::Style;

// Exercises the tween engine through Probe tweens, which record their starts, updates and finished
// flags. A test sets the tween up, starts it with Play, PlayReverse or Toggle, moves it on with
// Step for whole frames or PerformUpdate for an exact time delta, then reads the factor,
// direction, enabled flag and notification count. Sample is called directly where only the easing
// matters. Listeners go on before Play, because a tween of zero length notifies inside that call.
class TweenerTest : public TweenTest {};

TEST_F(TweenerTest, AZeroLengthTweenFinishesInsidePlay) {
  auto* t = Make<Probe>();
  t->duration = 0;
  int notes = 0;
  t->onFinished.AddListener([&] { ++notes; });
  t->Play(true);
  EXPECT_FLOAT_EQ(t->last(), 1);
  EXPECT_TRUE(t->finished.back());
  EXPECT_EQ(notes, 1);
  EXPECT_FALSE(t->enabled());
}

// The delay counts scaled time here: at half speed 39 frames of 0.1 s give 1.95 s, still short of
// 2. On the real clock the wait would have ended after about 20 frames.
TEST_F(TweenerTest, ADelayHoldsTheFactorOnTheChosenClock) {
  auto* t = Make<Probe>();
  t->set_enabled(false);
  t->delay = 2;
  t->ignoreTimeScale = false;
  engine::Time::set_timeScale(0.5f);
  t->Play(true);
  for (int i = 0; i < 39; ++i) Step(0.1f);  // 1.95 s of game time
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0);
  // Adds 0.1 s of game time, which brings the total to 2.05 s, just past the delay.
  Step(0.2f);
  EXPECT_GT(t->tweenFactor(), 0);
}

// From 0.3 the factor reaches 0 after about three frames. The remaining frames show that it is
// held there and does not wrap round to 1, and that this stop counts as no finish.
TEST_F(TweenerTest, ALoopRunInReverseStopsAtItsStartAndStaysEnabled) {
  auto* t = Make<Probe>();
  t->style = Style::Loop;
  t->duration = 1;
  int notes = 0;
  t->onFinished.AddListener([&] { ++notes; });
  t->set_tweenFactor(0.3f);
  t->PlayReverse();
  for (int i = 0; i < 10; ++i) Step(0.1f);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0);
  EXPECT_TRUE(t->enabled());
  EXPECT_EQ(notes, 0);
  // The tween was never disabled, so turning it forward is enough for the next frame to move it
  // from 0 to 0.1.
  t->PlayForward();
  Step(0.1f);
  EXPECT_NEAR(t->tweenFactor(), 0.1f, 1e-5f);
}

TEST_F(TweenerTest, APingPongTurnsAtTheEnd) {
  auto* t = Make<Probe>();
  t->style = Style::PingPong;
  t->duration = 1;
  t->Play(true);
  t->set_tweenFactor(0.9f);
  // With a duration of 1 the delta equals the change of factor: 0.9 + 0.3 = 1.2, and the 0.2 past
  // the end is mirrored to 0.8.
  t->PerformUpdate(engine::Time::unscaledTime(), 0.3f);
  EXPECT_NEAR(t->tweenFactor(), 0.8f, 1e-5f);
  EXPECT_EQ(t->direction(), AnimationOrTween::Direction::Reverse);
  t->PerformUpdate(engine::Time::unscaledTime(), 0.9f);  // below 0: mirrored, forward again
  EXPECT_NEAR(t->tweenFactor(), 0.1f, 1e-5f);
  EXPECT_EQ(t->direction(), AnimationOrTween::Direction::Forward);
}

// A frame longer than 1/35 s counts as 1/35 and one shorter than 1/45 s as 1/45, while 0.025 lies
// between them and passes unchanged. The time scale of 0 would give a scaled delta of 0, so any
// progress must come from the real frame time. The duration of 10 then divides the step: 0.025 s
// moves the factor by 0.0025.
TEST_F(TweenerTest, WithoutDroppedFramesTheStepIsClampedEvenWhilePaused) {
  struct Case {
    float frame;
    float expected;
  };
  for (Case c : {Case{0.1f, 1.0f / 35}, Case{0.01f, 1.0f / 45}, Case{0.025f, 0.025f}}) {
    auto* t = Make<Probe>();
    t->canDropFrames = false;
    t->ignoreTimeScale = false;
    t->duration = 10;
    engine::Time::set_timeScale(0);
    t->Play(true);
    Step(c.frame);
    EXPECT_NEAR(t->tweenFactor(), c.expected / 10, 1e-6f) << c.frame;
    // Each case makes its own object, and without this the old tween would still be in the scene
    // during the next case's Step.
    engine::Object::DestroyImmediate(t->gameObject());
  }
}

TEST_F(TweenerTest, ToggleTurnsTheDirection) {
  auto* t = Make<Probe>();
  // Switched off first, so that the enabled check below proves that Toggle turns the tween on.
  t->set_enabled(false);
  t->Toggle();
  EXPECT_EQ(t->direction(), AnimationOrTween::Direction::Forward);
  EXPECT_TRUE(t->enabled());
  // At factor 0 the toggle gave Forward; part way through it gives Reverse.
  t->set_tweenFactor(0.5f);
  t->Toggle();
  EXPECT_EQ(t->direction(), AnimationOrTween::Direction::Reverse);
  EXPECT_TRUE(t->updates.empty());  // no immediate step
}

// The finish callback runs before the tween's state is settled for good: a PlayReverse made from
// it must not be undone by the switch-off that normally follows a finish.
TEST_F(TweenerTest, AFinishCallbackThatPlaysBackKeepsItRunning) {
  auto* t = Make<Probe>();
  t->duration = 0.5f;
  int notes = 0;
  t->onFinish = [&] {
    // Only the first finish turns the tween back, so the second one, at factor 0, can end it.
    if (++notes == 1) t->PlayReverse();
  };
  t->Play(true);
  // Six frames make 0.6 s against a duration of 0.5 s, so rounding in the summed steps can't leave
  // the tween short of its end.
  for (int i = 0; i < 6; ++i) Step(0.1f);
  EXPECT_EQ(notes, 1);
  EXPECT_TRUE(t->enabled());
  for (int i = 0; i < 6; ++i) Step(0.1f);
  EXPECT_EQ(notes, 2);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0);
  EXPECT_FALSE(t->enabled());
}

TEST_F(TweenerTest, ATweenFinishingInsideAnotherSendsNothingButStops) {
  auto* outer = Make<Probe>("Outer");
  auto* inner = Make<Probe>("Inner");
  outer->duration = inner->duration = 0;
  int inner_notes = 0;
  Tweener* seen = nullptr;
  inner->onFinished.AddListener([&] { ++inner_notes; });
  outer->onFinished.AddListener([&] {
    // Read inside the listener, since current is null again once the outer Play returns.
    seen = Tweener::current.get();
    inner->Play(true);
  });
  outer->Play(true);
  EXPECT_EQ(seen, outer);
  EXPECT_EQ(inner_notes, 0);
  EXPECT_FALSE(inner->enabled());
  EXPECT_EQ(Tweener::current.get(), nullptr);
}

// A current left set would silence later tweens, as one that finishes while another is notifying
// sends nothing. It must therefore be cleared, and the tween disabled, even when a listener
// throws.
TEST_F(TweenerTest, AnErrorInANotificationPropagatesAndLeavesTheGuardClear) {
  auto* t = Make<Probe>();
  t->duration = 0;
  t->onFinished.AddListener([] { throw std::runtime_error("listener failed"); });
  EXPECT_THROW(t->Play(true), std::runtime_error);
  EXPECT_EQ(Tweener::current.get(), nullptr);
  EXPECT_FALSE(t->enabled());
}

TEST_F(TweenerTest, EasingMethods) {
  struct Case {
    Method method;
    bool steeper;
    float factor;
    float expected;
  };
  // The constants are half pi and two pi. EaseIn at 0.5 gives 1 - 0.7071 = 0.2929, and the steeper
  // form squares that to 0.0858. The bounce rows each fall in a different arc, and a method
  // outside the enum returns the factor as it is.
  const Case cases[] = {
      {Method::Linear, false, 0.25f, 0.25f},
      {Method::EaseIn, false, 0.5f, 1 - std::sin(1.5707964f * 0.5f)},
      {Method::EaseIn, true, 0.5f, std::pow(1 - std::sin(1.5707964f * 0.5f), 2.0f)},
      {Method::EaseOut, false, 0.5f, std::sin(1.5707964f * 0.5f)},
      {Method::EaseOut, true, 0.5f, 1 - std::pow(1 - std::sin(1.5707964f * 0.5f), 2.0f)},
      {Method::EaseInOut, false, 0.25f, 0.25f - std::sin(6.2831855f * 0.25f) / 6.2831855f},
      {Method::EaseInOut, true, 0.75f, 0.5f + 0.5f * (1 - std::pow(1 - (2 * (0.75f + 1 / 6.2831855f) - 1), 2.0f))},
      {Method::EaseInOut, true, 0.25f, 0.5f - 0.5f * (1 - std::pow(1 - std::fabs(2 * (0.25f - 1 / 6.2831855f) - 1), 2.0f))},
      {Method::BounceIn, false, 0.2f, 7.5625f * 0.04f},
      {Method::BounceIn, false, 0.5f, 7.5625f * std::pow(0.5f - 0.545454f, 2.0f) + 0.75f},
      {Method::BounceIn, false, 0.8f, 7.5625f * std::pow(0.8f - 0.818181f, 2.0f) + 0.9375f},
      {Method::BounceOut, false, 0.05f, 1 - (7.5625f * std::pow(0.95f - 0.9545454f, 2.0f) + 0.984375f)},
      {static_cast<Method>(9), false, 0.4f, 0.4f},
      {Method::Linear, false, 1.5f, 1.0f},  // the factor is clamped first
  };
  auto* t = Make<Probe>();
  for (const Case& c : cases) {
    t->method = c.method;
    t->steeperCurves = c.steeper;
    t->Sample(c.factor, false);
    EXPECT_NEAR(t->last(), c.expected, 2e-5f) << static_cast<int>(c.method) << " " << c.factor;
  }
  t->method = Method::Linear;
  // Linear easing leaves 0.5 alone, so the result of 1 comes from the curve, which rises from 0 to
  // 2.
  t->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
  t->Sample(0.5f, false);
  EXPECT_FLOAT_EQ(t->last(), 1);
}

// The rate is 1 / duration, and a duration changed later is picked up on the next read: 4 gives
// 0.25, negative after PlayReverse. A negative duration yields a magnitude of 1000 and does not
// flip the direction.
TEST_F(TweenerTest, AmountPerDeltaFollowsTheDurationAndKeepsTheSign) {
  auto* t = Make<Probe>();
  t->duration = 0.5f;
  EXPECT_FLOAT_EQ(t->amountPerDelta(), 2);
  t->PlayReverse();
  t->duration = 4;
  EXPECT_FLOAT_EQ(t->amountPerDelta(), -0.25f);
  t->duration = -1;
  EXPECT_FLOAT_EQ(t->amountPerDelta(), -1000);
}

// Play is never called: being enabled in the scene is enough to start the tween and move it in the
// same frame.
TEST_F(TweenerTest, ATweenInTheSceneShowsItsStartInItsFirstFrame) {
  auto* t = Make<Probe>();
  t->duration = 1;
  Step(0.1f);
  EXPECT_EQ(t->starts, 1);
  EXPECT_GT(t->tweenFactor(), 0);  // plays by itself
}

TEST_F(TweenerTest, UIToolsActivationAndHierarchy) {
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B", a->transform());
  engine::GameObject* c = engine::GameObject::Create("C", b->transform());
  EXPECT_EQ(UITools::GetHierarchy(c), "A\\B\\C");
  EXPECT_EQ(UITools::GetHierarchy(nullptr), "");

  b->SetActive(false);
  c->SetActive(false);
  engine::GameObject* d = engine::GameObject::Create("D", b->transform());
  d->SetActive(false);
  UITools::SetActive(b, true);  // no child on: every child too
  EXPECT_TRUE(c->activeSelf() && d->activeSelf());
  b->SetActive(false);
  d->SetActive(false);
  // C is still on from the call before, and that alone keeps D from being switched on.
  UITools::SetActive(b, true);  // one child on: only the parent
  EXPECT_TRUE(b->activeSelf() && c->activeSelf());
  EXPECT_FALSE(d->activeSelf());

  engine::GameObject* child = UITools::AddChild(a);
  EXPECT_EQ(child->transform()->parent(), a->transform());
  EXPECT_FALSE(UITools::GetActive(static_cast<engine::GameObject*>(nullptr)));
}

}  // namespace
}  // namespace Pelkar::UI::testing
