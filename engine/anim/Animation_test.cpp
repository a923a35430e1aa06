/*
 * Tests clip parsing and time wrapping on their own, then the Animation component inside a running
 * Player. The component tests attach clips built from JSON, start them with Play or by enabling,
 * advance game time with player.Step and read the result from transforms, fields or logged calls.
 * Most expected positions follow from MoveX, whose default clip moves x from 0 to 10 in one
 * second, so 0.25 s gives 2.5.
 */
#include "engine/anim/Animation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimTesting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

using anim_testing::Clip;
using anim_testing::HitLog;
using anim_testing::MoveX;

// Gives each test its own Player, whose Step drives the components. The clip tests need no player,
// so they use plain TEST and call SetUpTypes themselves.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { anim_testing::SetUpTypes(); }
  Player player;
};

// Each document must yield a null clip and an error that names both the asset and the offending
// part, so that a broken file can be found from the message alone.
TEST(AnimationClipTest, BadDataFailsNamingTheAsset) {
  anim_testing::SetUpTypes();
  // A valid curve, used in the events case so that the missing method is the only thing left to
  // complain about.
  const nlohmann::json curve = {{"path", ""}, {"type", "Transform"}, {"property", "localPosition.x"}, {"keys", {{0, 1}}}};
  struct Case {
    nlohmann::json doc;
    const char* fragment;
  } cases[] = {
      {{{"lenght", 1}}, "unknown key \"lenght\""},
      {{{"wrapMode", "forever"}}, "\"wrapMode\" must be"},
      {{{"curves", {{{"type", "Nope"}, {"property", "x"}}}}}, "unknown component type 'Nope'"},
      {{{"curves", {{{"type", "CanvasGroup"}, {"property", "alfa"}}}}}, "unknown animatable field 'CanvasGroup.alfa'"},
      {{{"curves", {{{"type", "Transform"}, {"property", "localPosition.w"}}}}}, "unknown animatable field"},
      {{{"curves", {curve}}, {"events", {{{"time", 0.5}}}}}, "\"method\" is missing"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AnimationClip::FromJson(c.doc, "Door.anim", error), nullptr) << c.fragment;
    EXPECT_NE(error.find("Animation clip 'Door.anim'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST(AnimationClipTest, WrapModesMapPlayingTimeIntoTheClip) {
  auto clip = Clip(MoveX("m"));
  struct Case {
    WrapMode mode;
    float time, expected;
  } cases[] = {
      {WrapMode::Once, 1.5f, 1}, {WrapMode::Once, -0.5f, 0},      {WrapMode::Clamp, 3, 1},
      {WrapMode::Loop, 1.25f, 0.25f}, {WrapMode::Loop, -0.25f, 0.75f}, {WrapMode::PingPong, 1.25f, 0.75f},
      {WrapMode::PingPong, 2.25f, 0.25f}, {WrapMode::Loop, 2, 0},         {WrapMode::Loop, -1.75f, 0.25f},
      {WrapMode::Loop, 1e6f + 0.5f, 0.5f}, {WrapMode::Loop, 3e7f, 0},     {WrapMode::PingPong, -0.25f, 0.25f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(clip->WrapTime(c.time, c.mode), c.expected) << c.time;
}

TEST_F(AnimationTest, PlayingMovesTheTransformByGameTimeAndOnceStopsAtTheEnd) {
  GameObject* go = GameObject::Create("Door");
  GameObject* child = GameObject::Create("Leaf", go->transform());
  auto* anim = go->AddComponent<Animation>();
  // Leaves Play as the only thing that starts the clip, so the timing below counts from that call.
  anim->playAutomatically = false;
  anim->AddClip(Clip(MoveX("Open", "Leaf")));
  ASSERT_TRUE(anim->Play("Open"));
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 2.5f);
  EXPECT_TRUE(anim->IsPlaying("Open"));
  // The step of 0.25 now counts as 0.5 of game time: 0.25 + 0.5 = 0.75, hence x = 7.5.
  Time::set_timeScale(2);
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 7.5f);
  Time::set_timeScale(1);
  // 0.75 + 0.5 = 1.25 runs past the end, so the time is held at 1 and the state stops.
  player.Step(0.5f);
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 10);  // the last frame shown
  EXPECT_FALSE(anim->isPlaying());
  ScopedLogCapture log;
  EXPECT_FALSE(anim->Play("Shut"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Shut"));
}

TEST_F(AnimationTest, StatesKeepTheirOrderAndSettingsAsClipsAreAdded) {
  GameObject* go = GameObject::Create("Door");
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(Clip(MoveX("Open", "", "loop", 10)));
  anim->GetState("Open")->speed = 2;  // set while it is the only state
  anim->AddClip(Clip(MoveX("Shut", "", "loop", 20)));
  anim->AddClip(Clip(MoveX("Slam", "", "loop", 40)));
  // An existing name is no new state: the count stays 3 and Shut keeps its second place, but now
  // moves by 30.
  anim->AddClip(Clip(MoveX("Shut", "", "loop", 30)));  // replaces the clip, keeps the state
  std::vector<std::string> names;
  for (const AnimationState& s : anim->states()) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Open", "Shut", "Slam"}));
  EXPECT_EQ(anim->GetClipCount(), 3);
  EXPECT_FLOAT_EQ(anim->GetState("Open")->speed, 2);
  // Open runs at double speed: 10 × 0.25 × 2 = 5. Shut uses its replaced clip, 30 × 0.25 = 7.5.
  // Open's second turn shows that Play starts over: going on from clip time 0.5 would wrap to 0
  // and give x = 0.
  const struct {
    const char* name;
    float x;  // after 0.25 s
  } cases[] = {{"Open", 5}, {"Shut", 7.5f}, {"Slam", 10}, {"Open", 5}};
  for (const auto& c : cases) {
    ASSERT_TRUE(anim->Play(c.name));
    player.Step(0.25f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.x) << c.name;
  }
}

TEST_F(AnimationTest, DisabledItAdvancesNothingAndSampleStillApplies) {
  GameObject* go = GameObject::Create("Door");
  auto* anim = go->AddComponent<Animation>();
  anim->set_clip(Clip(MoveX("Open")));
  // The clip was set while the component was already enabled, so switching off and on is what
  // triggers the automatic start.
  anim->set_enabled(false);
  anim->set_enabled(true);  // playAutomatically: enabling plays the default clip
  ASSERT_TRUE(anim->IsPlaying("Open"));
  anim->set_enabled(false);
  player.Step(0.5f);
  EXPECT_FLOAT_EQ(anim->GetState("Open")->time, 0);
  // Set by hand, since a disabled component does not advance; Sample then poses the object at 0.4
  // s, where x is 4.
  anim->GetState("Open")->time = 0.4f;
  anim->Sample();
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4);
}

TEST_F(AnimationTest, FieldsAndFlagsAnimateAndMissingPathsAreSkipped) {
  GameObject* go = GameObject::Create("Panel");
  auto* group = go->AddComponent<CanvasGroup>();
  auto* image = GameObject::Create("Icon", go->transform())->AddComponent<Image>();
  GameObject* badge = GameObject::Create("Badge", go->transform());
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  // Alpha rises from 0 to 1 over one second and is 0.5 halfway; the single-key curves hold their
  // value at any time. Curves without a path drive the component's own object, and the path Gone
  // matches no child.
  anim->AddClip(Clip({{"name", "Fade"},
                      {"curves",
                       {{{"type", "CanvasGroup"}, {"property", "alpha"}, {"keys", {{0, 0, 1, 1}, {1, 1, 1, 1}}}},
                        {{"path", "Icon"}, {"type", "Image"}, {"property", "color.a"}, {"keys", {{0, 0.5}}}},
                        {{"path", "Icon"}, {"type", "Image"}, {"property", "fillAmount"}, {"keys", {{0, 0.25}}}},
                        {{"path", "Badge"}, {"type", "GameObject"}, {"property", "active"}, {"keys", {{0, 0}}}},
                        {{"path", "Gone"}, {"type", "Transform"}, {"property", "localScale.x"}, {"keys", {{0, 3}}}}}}}));
  anim->Play("Fade");
  player.Step(0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  EXPECT_FLOAT_EQ(image->color().r, 1);  // other channels kept
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // The flag is animated as a number: 0 switches the object off.
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(AnimationTest, AnAnimatedChildDestroyedWhilePlayingIsSkipped) {
  GameObject* go = GameObject::Create("Door");
  GameObject* leaf = GameObject::Create("Leaf", go->transform());
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(Clip(MoveX("Open", "Leaf", "loop")));
  anim->Play("Open");
  player.Step(0.25f);
  Object::DestroyImmediate(leaf);
  player.Step(0.25f);  // the bound transform is gone: nothing written, nothing broken
  EXPECT_TRUE(anim->IsPlaying("Open"));
}

TEST_F(AnimationTest, EventsCallTheMethodWithItsTextOnComponentsHavingIt) {
  GameObject* go = GameObject::Create("Hero");
  auto* log = go->AddComponent<HitLog>();
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  nlohmann::json doc = MoveX("Swing", "", "loop");
  // The event at time 0 must fire in the first step, although playing starts exactly on it; later
  // steps must not repeat it until the clip wraps.
  doc["events"] = {{{"time", 0}, {"method", "OnHit"}, {"text", "start"}},
                   {{"time", 0.5}, {"method", "OnHit"}, {"text", "mid"}},
                   {{"time", 0.7}, {"method", "NobodyHasIt"}}};
  anim->AddClip(Clip(doc));
  anim->Play("Swing");
  player.Step(0.25f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"start"}));
  // Moves from 0.25 to 0.75, past the events at 0.5 and 0.7. The second names a method no
  // component has, so it adds no call.
  player.Step(0.5f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"start", "mid"}));
  player.Step(1.0f);  // wraps: 0.75 -> 1.75 passes the start and the middle again
  EXPECT_EQ(log->calls, (std::vector<std::string>{"start", "mid", "start", "mid"}));
}

}  // namespace
}  // namespace engine
