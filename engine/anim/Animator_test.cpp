/*
 * Checks the animator and the controller reader together, from JSON to the position of an object.
 * One sample controller serves most tests: its clips move x by different amounts, so the x of the
 * object tells which state plays, how far it is and how a fade mixes two of them. The fixture
 * builds a player, an object and an animator running that controller. Tests then move time either
 * through the player, as a game frame would, or by calling Update on the animator directly, which
 * gives exact steps and also works while it is disabled.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimTesting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

using anim_testing::MoveX;

// idle (x: 0 -> 10, loop), attack (x: 0 -> 100, once), "attack" trigger from idle with a
// 0.5 s fade, back to idle at the end of attack; "run" from any state while "speed" > 1.
nlohmann::json Controller() {
  // At speed 2 the run state moves x by -20 per second, so a negative x can only come from run.
  // The any-state transition stands last in this data but is first in the layer once read.
  return {{"name", "Hero"},
          {"parameters",
           {{{"name", "attack"}, {"type", "trigger"}},
            {{"name", "speed"}, {"type", "float"}},
            {{"name", "grounded"}, {"type", "bool"}, {"default", true}},
            {{"name", "combo"}, {"type", "int"}, {"default", 2}}}},
          {"clips", {MoveX("Idle", "", "loop"), MoveX("Attack", "", "once", 100), MoveX("Run", "", "loop", -10)}},
          {"layers",
           {{{"name", "Base Layer"},
             {"defaultState", "idle"},
             {"states",
              {{{"name", "idle"}, {"clip", "Idle"}},
               {{"name", "attack"}, {"clip", "Attack"}},
               {{"name", "run"}, {"clip", "Run"}, {"speed", 2}}}},
             {"transitions",
              {{{"from", "idle"}, {"to", "attack"}, {"duration", 0.5},
                {"conditions", {{{"parameter", "attack"}, {"mode", "if"}}}}},
               {{"from", "attack"}, {"to", "idle"}, {"exitTime", 1}},
               {{"from", "any"}, {"to", "run"},
                {"conditions", {{{"parameter", "speed"}, {"mode", "greater"}, {"threshold", 1}}}}}}}}}}};
}

// The types must be set up before the controller is read, since reading it also reads its clips. A
// failed ASSERT in SetUp keeps the test body from running with a null controller. The object and
// animator are plain pointers that the fixture does not delete.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anim_testing::SetUpTypes();
    std::string error;
    controller = AnimatorController::FromJson(Controller(), "Hero.controller", error);
    ASSERT_NE(controller, nullptr) << error;
    go = GameObject::Create("Hero");
    animator = go->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(controller);
  }
  float X() const { return go->transform()->localPosition().x; }

  Player player;
  std::shared_ptr<AnimatorController> controller;
  GameObject* go = nullptr;
  Animator* animator = nullptr;
};

TEST(AnimatorHashTest, StringToHashIsTheSignedCrc32OfTheName) {
  // This CRC has its top bit set, so the signed result is negative, as the next check confirms.
  EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
  EXPECT_LT(Animator::StringToHash("123456789"), 0);
  EXPECT_EQ(Animator::StringToHash(""), 0);
}

// Each case changes one place in a fresh copy of the sample and expects nullptr plus a message
// with both the asset's name and the exact cause. It does not use the fixture, so it sets up the
// types itself.
TEST(AnimatorControllerTest, BadDataFailsNamingTheAsset) {
  anim_testing::SetUpTypes();
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* fragment;
  } cases[] = {
      {"/layers/0/defaultState", "jump", "unknown state 'jump'"},
      {"/layers/0/transitions/0/to", "jump", "unknown state 'jump'"},
      {"/layers/0/transitions/0/conditions/0/parameter", "atack", "unknown parameter 'atack'"},
      {"/parameters/0/type", "string", "\"type\" must be"},
      {"/layers/0/states/0/clip", "Missing", "AnimationClip 'Missing' not found"},
      {"/layers/0/speed", 1, "unknown key \"speed\""},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = Controller();
    // The non-const operator[] with a JSON pointer creates a missing key, which is how the last
    // case adds the unknown "speed" to the layer.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(doc, "Hero.controller", error), nullptr) << c.pointer;
    EXPECT_NE(error.find("Animator controller 'Hero.controller'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsPastOne) {
  player.Step(0.25f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("idle"));
  EXPECT_TRUE(info.IsName("Base Layer.idle"));
  EXPECT_FALSE(info.IsName("attack"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("idle"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.idle"));
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 1);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  // The total is now 1.25 s in a clip of 1 s: normalizedTime keeps counting to 1.25, while the
  // pose wraps to 0.25 and x is 2.5 again.
  player.Step(1.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  EXPECT_EQ(animator->layerCount(), 1);
  EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("run")));
  EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("jump")));
  EXPECT_TRUE(animator->GetBool("grounded"));
  EXPECT_EQ(animator->GetInteger("combo"), 2);
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionOnceAndTheFadeBlendsLinearly) {
  animator->Update(0.5f);  // idle at 0.5: x = 5
  animator->SetTrigger("attack");
  // A zero delta moves no clip but still checks the transitions, so the fade starts with nothing
  // of its 0.5 s elapsed.
  animator->Update(0.0f);  // the transition starts; the trigger is used up
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_FALSE(animator->GetBool("attack"));
  animator->Update(0.25f);  // half way: idle at 0.75 (7.5), attack at 0.25 (25)
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("attack"));
  // The weights are equal at half the fade: 3.75 + 12.5 = 16.25.
  EXPECT_NEAR(X(), 0.5f * 7.5f + 0.5f * 25, 1e-4);
  // The fade reaches its full 0.5 s, so attack becomes the current state. It has been running
  // since the fade began and is therefore at 0.5, not at its start.
  animator->Update(0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FLOAT_EQ(X(), 50);
  animator->Update(0.5f);  // attack's end: the exit-time transition back (no fade)
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  animator->Update(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));  // no trigger left to take it again
}

TEST_F(AnimatorTest, PlayCrossFadeAndRunningBack) {
  animator->Play("attack", -1, 0.5f);
  // Play changes the state but the pose follows at the next update, so a zero step is needed
  // before x can be read.
  animator->Update(0);
  EXPECT_FLOAT_EQ(X(), 50);
  animator->Update(-0.25f);  // runs back
  EXPECT_FLOAT_EQ(X(), 25);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  animator->CrossFade("idle", 1.0f);
  // Both states advance during the fade, and the equal weights give 37.5 + 2.5 = 40.
  animator->Update(0.5f);  // attack 0.25 -> 0.75 (75), idle 0 -> 0.5 (5), half way
  EXPECT_NEAR(X(), 40, 1e-4);
  ScopedLogCapture log;
  // An unknown state must leave everything alone: the fade started above is still running, with
  // attack as its source.
  animator->Play("jump", 0, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "jump"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_TRUE(animator->IsInTransition(0));
  animator->SetFloat("nope", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not exist"));
}

// The misspelt name must not reach any real parameter. The values passed differ from the stored
// ones (false against true, 5 against 0, 7 against 2), so a write to a wrong slot would show in
// the checks after the call. A speed of 5 would also pass the threshold of 1 and start run.
TEST_F(AnimatorTest, UnknownParameterNamesAreWarnedByNameAndChangeNothing) {
  struct Case {
    const char* call;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"SetTrigger", [&] { animator->SetTrigger("atack"); }},
      {"ResetTrigger", [&] { animator->ResetTrigger("atack"); }},
      {"SetBool", [&] { animator->SetBool("atack", false); }},
      {"SetFloat", [&] { animator->SetFloat("atack", 5); }},
      {"SetInteger", [&] { animator->SetInteger("atack", 7); }},
      {"GetFloat", [&] { EXPECT_EQ(animator->GetFloat("atack"), 0); }},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps one call's warning from satisfying the check of the next.
    ScopedLogCapture log;
    c.run();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Animator.") + c.call + ": parameter 'atack' does not exist"))
        << c.call;
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << c.call;
    EXPECT_FALSE(animator->IsInTransition(0)) << c.call;
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0);
    EXPECT_TRUE(animator->GetBool("grounded"));
    EXPECT_EQ(animator->GetInteger("combo"), 2);
  }
  ScopedLogCapture log;
  animator->SetTrigger(Animator::StringToHash("atack"));  // by hash: the hash is all there is to name
  EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(Animator::StringToHash("atack")) + " does not exist"));
  animator->SetTrigger("attack");
  animator->Update(0.1f);
  EXPECT_TRUE(animator->IsInTransition(0));
  // The one line is from the misspelt hash; setting the real trigger adds no warning.
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
}

TEST_F(AnimatorTest, AnyStateTransitionsAndDisabledAnimatorsStandStill) {
  animator->SetFloat("speed", 2);
  // The transition has no duration, so run is current by the end of this step, and its own time
  // starts counting with the next one.
  player.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
  player.Step(0.1f);  // speed 2: run at 0.2 -> x = -2
  EXPECT_FLOAT_EQ(X(), -2);
  // The speed is still above 1, so the condition keeps holding while run plays; starting it again
  // would put x back to 0.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));  // not re-entered
  animator->set_enabled(false);
  player.Step(0.1f);
  EXPECT_FLOAT_EQ(X(), -2);
  // The direct call advances a disabled animator: another 0.1 s at speed 2 takes run from 0.2 to
  // 0.4.
  animator->Update(0.1f);
  EXPECT_FLOAT_EQ(X(), -4);
}

// The pose shows the current state's clip at its speed after every way the state changes.
TEST_F(AnimatorTest, ThePoseFollowsEveryChangeOfTheCurrentState) {
  animator->Update(0.25f);
  EXPECT_FLOAT_EQ(X(), 2.5f);  // idle
  animator->Play("run", -1, 0);
  animator->Update(0.1f);
  EXPECT_FLOAT_EQ(X(), -2);  // run, speed 2
  animator->CrossFade("attack", 0.1f);
  animator->Update(0.1f);  // the fade completes within the step
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_FLOAT_EQ(X(), 10);  // attack at 0.1
  animator->SetFloat("speed", 2);
  // Attack is replaced by run at its start, so only the next 0.05 s counts: 0.1 into the clip at
  // speed 2, which gives x = -1.
  animator->Update(0.05f);  // the any-state transition, without a fade
  animator->Update(0.05f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
  EXPECT_FLOAT_EQ(X(), -1);
  std::string error;
  // No default state is named, so "slide" is used as state 0. Idle is also state 0 in the sample
  // controller, so the same index stands for a different clip after the swap, and whatever the
  // layer keeps about its current state must not outlive the old controller.
  auto other = AnimatorController::FromJson(
      {{"clips", {MoveX("Slide", "", "loop", 4)}}, {"layers", {{{"states", {{{"name", "slide"}, {"clip", "Slide"}}}}}}}},
      "Slide.controller", error);
  ASSERT_NE(other, nullptr) << error;
  animator->set_runtimeAnimatorController(other);
  animator->Update(0.5f);
  // Half of the 0 to 4 movement; idle's clip would give 5 here.
  EXPECT_FLOAT_EQ(X(), 2);
  animator->set_runtimeAnimatorController(controller);
  animator->Update(0.5f);
  EXPECT_FLOAT_EQ(X(), 5);  // idle again, from its start
}

}  // namespace
}  // namespace engine
