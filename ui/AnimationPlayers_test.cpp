// The animation players, the event-callback list and the scale-tween track.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/ActiveAnimation.h"
#include "ui/AnimatedAlpha.h"
#include "ui/AnimatorLastFrame.h"
#include "ui/AnimatorReset.h"
#include "ui/GAnimationVertexAlpha.h"
#include "ui/OverrideCrossFade.h"
#include "ui/PlayAnimation.h"
#include "ui/PlayAnimator.h"
#include "ui/ScaleTweenTrack.h"

namespace Pelkar::UI {
namespace {

using AnimationOrTween::Direction;
using AnimationOrTween::DisableCondition;
using AnimationOrTween::EnableCondition;

// Counts its "Done" calls; throws from "Fail".
class Listener : public engine::Behaviour {
 public:
  void Done() {
    ++calls;
    // Read while the callback runs, because current is null again once the finish is over.
    seen_current = ActiveAnimation::current.get();
  }
  // Lets a test check that the player tidies up when a callback throws.
  void Fail() { throw std::runtime_error("callback failed"); }
  int calls = 0;
  ActiveAnimation* seen_current = nullptr;
};

// A clip moving x from 0 to 10 over one second.
nlohmann::json MoveX(const char* name, const char* wrap = "once") {
  // The slope of 10 at both keys makes the curve a straight line, so x is ten times the clip time:
  // 0.25 s gives 2.5. The expected positions in the tests rest on this.
  return {{"name", name},
          {"wrapMode", wrap},
          {"curves",
           {{{"type", "Transform"}, {"property", "localPosition.x"}, {"keys", {{0, 0, 10, 10}, {1, 10, 10, 10}}}}}}};
}

// Tests move time on with player.Step, so a clip's expected position follows from the sum of the
// steps since it was played.
class AnimationPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    engine::AnimationAssets::Install();
    ActiveAnimation::RegisterComponentType();
    PlayAnimation::RegisterComponentType();
    PlayAnimator::RegisterComponentType();
    OverrideCrossFade::RegisterComponentType();
    AnimatorLastFrame::RegisterComponentType();
    AnimatorReset::RegisterComponentType();
    AnimatedAlpha::RegisterComponentType();
    ScaleTweenTrack::Register();
    // Callback lists and scene data name the method by a string, so Done and Fail must be
    // registered under these names to be found.
    engine::ComponentType::Register<Listener>("Listener")
        .Method("Done", &Listener::Done)
        .Method("Fail", &Listener::Fail);
    listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  }

  engine::Animator* MakeAnimator(const char* name = "Hero") {
    std::string error;
    // No default state is named, so the animator begins in the first one, idle. The fade and reset
    // tests depend on that order.
    auto ctl = engine::AnimatorController::FromJson(
        {{"clips", {MoveX("Idle", "loop"), MoveX("Open"), MoveX("Attack")}},
         {"layers",
          {{{"states",
             {{{"name", "idle"}, {"clip", "Idle"}}, {{"name", "open"}, {"clip", "Open"}},
              {{"name", "attack"}, {"clip", "Attack"}}}}}}}},
        "Hero", error);
    EXPECT_NE(ctl, nullptr) << error;
    auto* a = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
    a->set_runtimeAnimatorController(ctl);
    return a;
  }
  engine::Animation* MakeAnimation() {
    std::string error;
    auto* anim = engine::GameObject::Create("Panel")->AddComponent<engine::Animation>();
    // Keeps the animation from starting by itself, so that the object moves only when a test plays
    // the clip.
    anim->playAutomatically = false;
    anim->AddClip(engine::AnimationClip::FromJson(MoveX("Open"), "Open", error));
    return anim;
  }
  float X(engine::Component* c) const { return c->transform()->localPosition().x; }

  // Constructed with the fixture, hence before SetUp creates the first object.
  engine::Player player;
  Listener* listener = nullptr;
};

TEST_F(AnimationPlayersTest, EventCallbackListAddsOnceDropsOneShotsAndSkipsGoneTargets) {
  auto* other = engine::GameObject::Create("Other")->AddComponent<Listener>();
  EventCallbackList list;
  EXPECT_FALSE(list.isValid());
  list.Add(listener, "Done", /*oneShot=*/true);
  list.Add(listener, "Done", true);  // present: nothing
  list.Add(other, "Done");
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(list.isValid());
  list.Execute();
  EXPECT_EQ(listener->calls, 1);
  EXPECT_EQ(other->calls, 1);
  EXPECT_EQ(list.size(), 1u);  // the one-shot entry is gone
  engine::Object::DestroyImmediate(other->gameObject());
  // The one entry left points to the destroyed object. It still counts in size, but a list with no
  // live target is not valid.
  EXPECT_FALSE(list.isValid());
  // The one-shot entry went when it ran, so this is not a duplicate. Added without oneShot, it
  // stays after Execute and makes the size 2 together with the gone target's entry.
  list.Add(listener, "Done");
  list.Execute();  // the gone target is skipped and kept
  EXPECT_EQ(listener->calls, 2);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(list.isValid());
}

TEST_F(AnimationPlayersTest, AnimatorStateRunsForwardThenBackFromWhereItIsAndFinishesOnce) {
  engine::Animator* animator = MakeAnimator();
  animator->set_enabled(false);  // as PlayAnimation leaves it: the player drives it
  ActiveAnimation* aa = ActiveAnimation::Play(animator, "open", Direction::Forward, EnableCondition::DoNothing,
                                              DisableCondition::DisableAfterForward);
  ASSERT_NE(aa, nullptr);
  aa->onFinished.Add(listener, "Done");
  player.Step(0.5f);
  EXPECT_NEAR(X(animator), 5, 1e-4);
  EXPECT_NEAR(aa->playbackTime(), 0.5f, 1e-6);
  // The member Play takes no disable condition, so DisableAfterForward from the static call stays
  // in force for this and the later play.
  aa->Play("open", Direction::Reverse);  // same state still running: turns round
  EXPECT_TRUE(aa->enabled());
  // Runs back from 0.5 s to 0.25 s, hence x = 2.5; a restart from the clip's end would give 7.5.
  player.Step(0.25f);
  EXPECT_NEAR(X(animator), 2.5f, 1e-4);
  // Only 0.25 s is left, so this step passes the start and finishes the play.
  player.Step(0.5f);
  EXPECT_FALSE(aa->enabled());
  EXPECT_FALSE(animator->enabled());
  // One call for two plays: the forward run was turned round before its end and so never finished.
  EXPECT_EQ(listener->calls, 1);
  EXPECT_EQ(listener->seen_current, aa);
  EXPECT_EQ(ActiveAnimation::current.get(), nullptr);
  EXPECT_TRUE(animator->gameObject()->activeSelf());  // disables after forward plays only
  // The player disabled itself on finishing, so further frames do not notify again.
  player.Step(0.5f);
  EXPECT_EQ(listener->calls, 1);

  // Play enables the finished player again, and the callback is still in its list. The 1.5 s step
  // runs past the one-second clip, so this time the forward condition deactivates the object.
  aa->Play("open", Direction::Forward);
  player.Step(1.5f);
  EXPECT_EQ(listener->calls, 2);
  EXPECT_FALSE(animator->gameObject()->activeSelf());
}

TEST_F(AnimationPlayersTest, LegacyClipPlayedInReverseFromZeroStartsAtItsEnd) {
  engine::Animation* anim = MakeAnimation();
  ActiveAnimation* aa = ActiveAnimation::Play(anim, "Open", Direction::Reverse);
  ASSERT_NE(aa, nullptr);
  EXPECT_FALSE(anim->enabled());  // the player advances it
  // No step has run yet: Play itself moves the clip to its end and applies the pose, since a
  // reverse play from 0 would otherwise be over at once.
  EXPECT_FLOAT_EQ(X(anim), 10);
  player.Step(0.25f);
  // 1 - 0.25 = 0.75 s, so x = 7.5.
  EXPECT_FLOAT_EQ(X(anim), 7.5f);
  EXPECT_TRUE(aa->isPlaying());
  // More than the 0.75 s left; the time stops at 0 and does not go negative, so x is exactly 0.
  player.Step(1.0f);
  EXPECT_FLOAT_EQ(X(anim), 0);
  EXPECT_FALSE(aa->enabled());
  // An inactive object plays only with EnableThenPlay.
  anim->gameObject()->SetActive(false);
  // This overload takes no enable condition, and an inactive object is then refused with nullptr.
  EXPECT_EQ(ActiveAnimation::Play(anim, "Open", Direction::Forward), nullptr);
  EXPECT_NE(ActiveAnimation::Play(anim, "Open", Direction::Forward, EnableCondition::EnableThenPlay,
                                  DisableCondition::DoNotDisable),
            nullptr);
  EXPECT_TRUE(anim->gameObject()->activeSelf());
}

TEST_F(AnimationPlayersTest, AnErrorInACallbackPropagatesAndRestoresCurrent) {
  engine::Animation* anim = MakeAnimation();
  ActiveAnimation* aa = ActiveAnimation::Play(anim, "Open", Direction::Forward);
  aa->onFinished.Add(listener, "Fail");
  engine::ScopedLogCapture log;
  player.Step(2.0f);  // the error is logged by the frame
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "callback failed"));
  EXPECT_EQ(ActiveAnimation::current.get(), nullptr);
  // The player is disabled even though the callback threw, so the next frame does not run the
  // failing finish again.
  EXPECT_FALSE(aa->enabled());
  // Emptied so that the last check sees only errors logged by the following step.
  log.Clear();
  player.Step(0.1f);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "callback failed"));
}

TEST_F(AnimationPlayersTest, PlayAnimationFromSceneDataPlaysOnceForwardThenBack) {
  nlohmann::json doc = {
      {"objects",
       {{{"name", "Panel"},
         {"id", 1},
         {"components",
          {{{"type", "Animation"}, {"fields", {{"clip", MoveX("Open")}}}},
           {{"type", "Pelkar.UI.PlayAnimation"},
            {"fields",
             {{"clipName", "Open"},
              {"disableWhenFinished", -1},
              {"onFinished", {{{"target", {{"ref", 2}}}, {"method", "Done"}}}}}}}}}},
        {{"name", "Receiver"}, {"id", 2}, {"components", {{{"type", "Listener"}}}}}}}};
  std::vector<engine::GameObject*> roots;
  // Build returns an error text, and an empty one means success. The reference to id 2 is resolved
  // to the Receiver object built from the same document.
  ASSERT_EQ(engine::SceneData::Build(doc, *engine::SceneManager::GetActiveScene(), roots), "");
  roots[0]->ActivateTree();
  player.Step(0.1f);  // Start: the player takes the animation over
  auto* pa = roots[0]->GetComponent<PlayAnimation>();
  // Replaces the fixture's listener with the one in the scene, which is the target of onFinished.
  listener = roots[1]->GetComponent<Listener>();
  auto* anim = roots[0]->GetComponent<engine::Animation>();
  EXPECT_FALSE(anim->enabled());
  pa->PlayForward();
  player.Step(0.5f);
  pa->PlayForward();  // the same direction again: nothing
  // 0.5 + 0.25 = 0.75 s gives 7.5; had the second PlayForward restarted the clip, x would be 2.5.
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(X(anim), 7.5f);
  player.Step(0.5f);
  EXPECT_EQ(listener->calls, 1);
  // The value -1 in disableWhenFinished is DisableAfterReverse, so finishing forward leaves the
  // panel active.
  EXPECT_TRUE(roots[0]->activeSelf());
  pa->PlayReverse();
  // The reverse play starts from the clip's end: 1 - 0.5 = 0.5 s, so x = 5.
  player.Step(0.5f);
  EXPECT_FLOAT_EQ(X(anim), 5);
  // 0.6 s is more than the 0.5 s left, so the reverse play finishes and the second notification
  // comes.
  player.Step(0.6f);
  EXPECT_EQ(listener->calls, 2);
  EXPECT_FALSE(roots[0]->activeSelf());  // DisableAfterReverse
}

TEST_F(AnimationPlayersTest, PlayAnimatorFadesInOnlyFromIdleAndBackAtItsPoint) {
  engine::Animator* animator = MakeAnimator();
  auto* pa = animator->gameObject()->AddComponent<PlayAnimator>();
  // Leaves idle first, because Play fades only from that state.
  animator->Play("open", 0, 0);
  player.Step(0.1f);
  pa->Play("attack", 0.5f, 0.2f);  // not in idle: the name is kept, nothing fades
  EXPECT_EQ(pa->strAnimationName, "attack");
  player.Step(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  animator->Play("attack", 0, 0.6f);  // the state becomes current past its point
  // The refused call stored the name but not its 0.5 and 0.2. With a point of 0, attack at 0.6 is
  // already past it, and a fade of 0 s makes idle current within this one step.
  player.Step(0.01f);  // back to idle, with the point and fade kept from before (0 and 0 s)
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  // The name is cleared on the way back to idle.
  EXPECT_EQ(pa->strAnimationName, "");

  animator->Play("idle", 0, 0);
  player.Step(0.01f);
  pa->Play("attack", 0.9f, 0.2f);
  // No step comes between: from idle, the fade begins inside Play, so attack is the next state
  // already.
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("attack"));
}

TEST_F(AnimationPlayersTest, OverrideCrossFadeTheLastCallOfAFrameWins) {
  engine::Animator* animator = MakeAnimator();
  auto* fade = animator->gameObject()->AddComponent<OverrideCrossFade>();
  player.Step(0.1f);
  fade->Play("open");
  fade->Play("attack", 0.5f);
  // Play only notes the request; the fade starts in the next step, which is why the second call
  // can replace the first.
  EXPECT_FALSE(animator->IsInTransition(0));
  player.Step(0.1f);
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("attack"));
  player.Step(0.3f);  // 0.1 + 0.3 of 0.5 s: still fading
  EXPECT_TRUE(animator->IsInTransition(0));
  // 0.1 + 0.3 + 0.2 = 0.6 s is past the 0.5 s fade, so attack is now the current state.
  player.Step(0.2f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
}

TEST_F(AnimationPlayersTest, AnimatorLastFrameAndReset) {
  engine::ScopedLogCapture log;
  engine::GameObject::Create("Bare")->AddComponent<AnimatorLastFrame>();
  engine::Animator* animator = MakeAnimator();
  auto* last = animator->gameObject()->AddComponent<AnimatorLastFrame>();
  // This first step brings both errors: Bare has no animator, and the Hero's component has no
  // state name yet.
  player.Step(0.1f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare has no animator"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "animation name cannot be null"));
  last->animationStateName = "open";
  engine::Animator* shown = MakeAnimator("Shown");
  // The name is set before the component's first step, unlike on the Hero above.
  shown->gameObject()->AddComponent<AnimatorLastFrame>()->animationStateName = "open";
  // A step of no length still runs the components but adds no time, so x = 10 comes from the jump
  // to the end of open.
  player.Step(0.0f);
  EXPECT_FLOAT_EQ(X(shown), 10);

  auto* reset = animator->gameObject()->AddComponent<AnimatorReset>();
  // Checked straight after AddComponent, so the state is noted at that moment, while the animator
  // is in idle. The hash covers the layer name as well as the state name.
  EXPECT_EQ(reset->firstStateHash, engine::Animator::StringToHash("Base Layer.idle"));
  animator->Play("attack", 0, 0.5f);
  player.Step(0.0f);
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(AnimationPlayersTest, ScaleTrackSumsWeightedClipScales) {
  std::string error;
  auto timeline = engine::TimelineAsset::FromJson(
      {{"tracks",
        {{{"name", "Pop"},
          {"kind", "ScaleTweenTrack"},
          {"clips",
           {{{"start", 0}, {"duration", 2}, {"easeOut", 1}, {"asset", {{"scale", {1, 1, 1}}}}},
            {{"start", 1}, {"duration", 2}, {"easeIn", 1}, {"asset", {{"scale", {3, 3, 3}}}}}}}}}},
       {"duration", 4}},
      "Pop", error);
  ASSERT_NE(timeline, nullptr) << error;
  engine::GameObject* icon = engine::GameObject::Create("Icon");
  auto* director = engine::GameObject::Create("Stage")->AddComponent<engine::PlayableDirector>();
  director->set_playableAsset(std::static_pointer_cast<engine::PlayableAsset>(timeline));
  // The track is matched to its target by name, so this string must equal the track's name above.
  director->SetGenericBinding("Pop", icon->transform());
  // The first clip fades out from 1 to 2 and the second fades in over the same second, so halfway
  // gives 0.5 * 1 + 0.5 * 3 = 2.
  director->time = 1.5;  // weights 0.5 and 0.5
  director->Evaluate();
  EXPECT_NEAR(icon->transform()->localScale().x, 2, 1e-5);
  // The second clip ends at 1 + 2 = 3. The weighted sum is then empty, and the scale becomes 0
  // instead of keeping its last value.
  director->time = 3.5;  // no clip
  director->Evaluate();
  EXPECT_FLOAT_EQ(icon->transform()->localScale().y, 0);
}

TEST_F(AnimationPlayersTest, VertexAlphaFollowsTheCurveAndAZeroDurationHoldsItsEnd) {
  auto mesh = std::make_unique<engine::Mesh>();
  mesh->set_vertices({{0, 0, 0}, {1, 0, 0}});
  mesh->set_colors({{1, 0, 0, 1}, {0, 1, 0, 1}});
  engine::GameObject* go = engine::GameObject::Create("Glow");
  auto* filter = go->AddComponent<engine::MeshFilter>();
  // The filter gets a raw pointer; the local unique_ptr keeps ownership.
  filter->set_sharedMesh(mesh.get());
  auto* pulse = go->AddComponent<GAnimationVertexAlpha>();
  pulse->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  pulse->from = 0.2f;
  pulse->to = 1;
  pulse->duration = 2;
  // 0.5 / 2 = 0.25 on the linear curve, and 0.2 + (1 - 0.2) * 0.25 = 0.4.
  player.Step(0.5f);  // a quarter: alpha 0.4, colours kept
  const auto& colors = filter->mesh()->colors();
  EXPECT_FLOAT_EQ(colors[0].a, 0.4f);
  EXPECT_FLOAT_EQ(colors[1].g, 1);
  EXPECT_FLOAT_EQ(mesh->colors()[0].a, 1);  // the shared mesh is left alone
  player.Step(2.0f);  // 2.5: past the end, wraps to 0.5
  EXPECT_FLOAT_EQ(pulse->passTime, 0.5f);
  // With no duration there is nothing to wrap by: the time goes on from 0.5 to 1.0 and alpha stays
  // at the value of to.
  pulse->duration = 0;
  player.Step(0.5f);
  EXPECT_FLOAT_EQ(filter->mesh()->colors()[0].a, 1);
  EXPECT_FLOAT_EQ(pulse->passTime, 1.0f);
  // Without a mesh filter nothing changes.
  engine::GameObject::Create("Plain")->AddComponent<GAnimationVertexAlpha>();
  // Has no check of its own; it passes if the step returns without crashing.
  player.Step(0.5f);
}

}  // namespace
}  // namespace Pelkar::UI
