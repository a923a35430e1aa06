// Animation sounds: the shared per-name rate limit, and what keeps a sound from playing.
#include "services/AnimationSoundCall.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "services/AnimationSoundCallMgr.h"

namespace {

using engine::LogLevel;

// Checks when PlaySound starts a one-shot and when it stays quiet, by stepping game time and
// reading the source's one-shot count. All calls share one static record of last play times, keyed
// by clip name, so two objects with the same clip limit each other. Tests build objects with Make,
// move the clock with StepTo, then play. The record is cleared around each test because it
// outlives the fixture.
class AnimationSoundCallTest : public ::testing::Test {
 protected:
  void SetUp() override { AnimationSoundCallMgr::animationSoundCallPlayRecord.clear(); }
  void TearDown() override { AnimationSoundCallMgr::animationSoundCallPlayRecord.clear(); }

  // An object with a source (unless told otherwise) and a call holding the clip "hit" of 0.5 s.
  AnimationSoundCall* Make(const std::string& name, bool with_source = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (with_source) go->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* call = go->AddComponent<AnimationSoundCall>();
    // 4000 samples at 8000 Hz last 0.5 s. The null entry makes the look-up of an unknown name cope
    // with an empty slot.
    call->SetAudioClips({engine::AudioClip::Create("hit", 4000, 1, 8000, false), nullptr});
    return call;
  }
  static engine::AudioSource* SourceOf(AnimationSoundCall* call) {
    return call->gameObject()->GetComponent<engine::AudioSource>();
  }
  // Steps to the given game time.
  void StepTo(double seconds) {
    // Step takes a duration, so the current time is subtracted: from 10.0, StepTo(11.0) steps by
    // 1.0.
    m_player.Step(static_cast<float>(seconds - engine::Time::timeAsDouble()));
  }

  engine::Player m_player;
};

TEST_F(AnimationSoundCallTest, ThePlayRecordIsSharedByNameAndStartsAtZero) {
  AnimationSoundCall* first = Make("Hero");
  AnimationSoundCall* second = Make("Monster");
  StepTo(1.0);
  first->PlaySound("hit");  // never played counts as played at 0
  EXPECT_EQ(SourceOf(first)->oneShotCount(), 0);
  EXPECT_FLOAT_EQ(AnimationSoundCallMgr::GetLastPlayTime("hit"), 0.0f);

  struct Case {
    double time;
    AnimationSoundCall* call;
    bool plays;
  };
  // Only the play at 10.0 counts for the limit: 11.0 and 11.5 come too soon, even from the other
  // object. At 12.1 the sound plays 2.1 s after that play though just 0.6 s after the last
  // refusal, so refused calls don't renew the record.
  for (const Case& c : {Case{10.0, first, true}, Case{11.0, second, false}, Case{11.5, first, false},
                        Case{12.1, first, true}}) {
    StepTo(c.time);
    ASSERT_FALSE(SourceOf(c.call)->isPlaying()) << c.time;  // the 0.5 s one-shot is over
    c.call->PlaySound("hit");
    // The first object has played twice by 12.1 yet 1 is expected, so the count covers one-shots
    // still sounding, not a running total.
    EXPECT_EQ(SourceOf(c.call)->oneShotCount(), c.plays ? 1 : 0) << c.time;
  }
  EXPECT_NEAR(AnimationSoundCallMgr::GetLastPlayTime("hit"), 12.1f, 1e-4);
  EXPECT_EQ(SourceOf(first)->clip(), nullptr);  // one-shots leave the source's clip alone
}

TEST_F(AnimationSoundCallTest, BusyDisabledMissingAndUnknownPlayNothing) {
  AnimationSoundCall* call = Make("Hero");
  AnimationSoundCall* silent = Make("Prop", false);
  StepTo(5.0);
  engine::AudioSource* source = SourceOf(call);
  engine::ScopedLogCapture log;

  source->set_enabled(false);
  call->PlaySound("hit");
  source->set_enabled(true);
  // 80000 samples at 8000 Hz give 10 s of music, so the source is still playing at the next call.
  source->set_clip(engine::AudioClip::Create("music", 80000, 1, 8000, false).get());
  source->Play();
  call->PlaySound("hit");  // the source is busy
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_FLOAT_EQ(AnimationSoundCallMgr::GetLastPlayTime("hit"), 0.0f);
  source->Stop();

  call->PlaySound("miss");
  silent->PlaySound("hit");
  silent->PlaySound("hit");
  // Three failing calls give two errors: one for the unknown clip and a single one for both calls
  // without a source. The disabled and busy cases above log no error.
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "don't have audioClip miss"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no AudioSource"));

  // Still at 5.0 s: this plays because none of the refused calls wrote a play time for "hit".
  call->PlaySound("hit");
  EXPECT_EQ(source->oneShotCount(), 1);
}

TEST_F(AnimationSoundCallTest, AnimationEventsReachPlaySoundByName) {
  AnimationSoundCall::RegisterComponentType();
  const engine::ComponentType* type = engine::ComponentType::Find("AnimationSoundCall");
  ASSERT_NE(type, nullptr);
  AnimationSoundCall* call = Make("Hero");
  StepTo(3.0);
  const engine::MethodInfo* method = type->FindMethod("PlaySound");
  ASSERT_NE(method, nullptr);
  EXPECT_TRUE(method->takes_text);
  method->call(*call, "hit");
  EXPECT_EQ(SourceOf(call)->oneShotCount(), 1);
  EXPECT_NE(type->FindField("playInterval"), nullptr);
}

}  // namespace
