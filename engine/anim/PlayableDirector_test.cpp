/*
 * Drives a director with fixed player steps and checks the bound objects, the signals sent, and
 * the director's time and state. The fixture parses one JSON timeline, binds scene objects to its
 * tracks by name, and puts the director and a hit log on the same stage object. WeightProbe,
 * registered as a track kind, exposes the weights its mixer saw. The last test breaks the same
 * JSON one value at a time and checks the error text.
 */
#include "engine/anim/PlayableDirector.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimTesting.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

using anim_testing::HitLog;
using anim_testing::MoveX;

// Records the weights its inputs had, for the registered kind below.
class WeightProbe : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& p, const FrameData&, Object* bound) override {
    last.clear();
    for (int i = 0; i < p.GetInputCount(); ++i) last.push_back(p.GetInputWeight(i));
    last_bound = bound;
  }
  // Static, because the mixer is made inside the director's graph, where a test cannot reach it.
  // The values outlive a test and hold the latest pass.
  static inline std::vector<float> last;
  static inline Object* last_bound = nullptr;
};

// Tests address tracks by index (3 is Voice, 4 is Cues, 5 is Probe), so their order matters. The
// audio clips end last, at 2, which gives the duration.
nlohmann::json Timeline() {
  return {{"name", "Intro"},
          {"tracks",
           {{{"name", "Door"}, {"kind", "animation"},
             {"clips", {{{"start", 0}, {"duration", 1}, {"asset", {{"clip", MoveX("Open")}}}}}}},
            {{"name", "Light"}, {"kind", "activation"}, {"clips", {{{"start", 0.5}, {"duration", 1}}}}},
            {{"name", "Music"}, {"kind", "audio"}, {"muted", true}, {"clips", {{{"start", 0}, {"duration", 2}}}}},
            {{"name", "Voice"}, {"kind", "audio"}, {"clips", {{{"start", 0}, {"duration", 2}}}}},
            {{"name", "Cues"}, {"kind", "signal"},
             {"markers", {{{"time", 0}, {"method", "OnHit"}, {"text", "begin"}},
                          {{"time", 1.5}, {"method", "OnHit"}, {"text", "end"}}}}},
            {{"name", "Probe"}, {"kind", "probe"},
             {"clips", {{{"start", 0}, {"duration", 1}, {"easeIn", 0.5}, {"easeOut", 0.25}}}}}}}};
}

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anim_testing::SetUpTypes();
    // Must precede FromJson, which rejects unknown kinds. With no clip asset maker, the probe's
    // clip gets a plain PlayableAsset.
    TrackKinds::Register("probe", {nullptr, [](const TrackAsset&) { return std::make_unique<WeightProbe>(); }});
    std::string error;
    timeline = TimelineAsset::FromJson(Timeline(), "Intro.playable", error);
    ASSERT_NE(timeline, nullptr) << error;
    door = GameObject::Create("Door");
    light = GameObject::Create("Light");
    music = GameObject::Create("Music")->AddComponent<AudioSource>();
    voice = GameObject::Create("Voice")->AddComponent<AudioSource>();
    auto clip = AudioClip::Create("tune", 44100 * 4, 1, 44100, false);
    music->set_clip(clip.get());
    voice->set_clip(clip.get());
    music->playOnAwake = voice->playOnAwake = false;
    music->Stop();
    voice->Stop();
    GameObject* stage = GameObject::Create("Stage");
    log = stage->AddComponent<HitLog>();
    director = stage->AddComponent<PlayableDirector>();
    director->set_playableAsset(std::static_pointer_cast<PlayableAsset>(timeline));
    director->SetGenericBinding("Door", door);
    director->SetGenericBinding("Light", light);
    director->SetGenericBinding("Music", music);
    director->SetGenericBinding("Voice", voice);
    // Bound to a component, so the test can check that the mixer gets the very object bound.
    // "Cues" stays unbound, so its signals go to the stage and its HitLog.
    director->SetGenericBinding("Probe", door->transform());
  }

  Player player;
  std::shared_ptr<TimelineAsset> timeline;
  GameObject *door = nullptr, *light = nullptr;
  AudioSource *music = nullptr, *voice = nullptr;
  HitLog* log = nullptr;
  PlayableDirector* director = nullptr;
};

TEST_F(DirectorTest, PlaysEveryTrackKindOnTheGameClock) {
  EXPECT_DOUBLE_EQ(director->duration(), 2);
  director->Play();
  EXPECT_EQ(director->state(), PlayState::Playing);
  // At 0.25 the probe is halfway through its 0.5 ease in, and the marker at 0 fires because the
  // first step includes its start.
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(door->transform()->localPosition().x, 2.5f);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_FALSE(music->isPlaying());  // muted
  EXPECT_EQ(log->calls, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(WeightProbe::last, (std::vector<float>{0.5f}));  // easing in
  EXPECT_EQ(WeightProbe::last_bound, door->transform());
  // At 0.75 the light's clip (0.5 to 1.5) is on and the probe's ease out is just about to begin,
  // so its weight is 1.
  player.Step(0.5f);
  EXPECT_TRUE(light->activeSelf());
  EXPECT_EQ(WeightProbe::last, (std::vector<float>{1.0f}));
  player.Step(0.125f);  // 0.875: easing out
  // The clip ends at 1, so (1 - 0.875) / 0.25 gives 0.5.
  EXPECT_EQ(WeightProbe::last, (std::vector<float>{0.5f}));
  player.Step(0.75f);  // 1.625
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(log->calls, (std::vector<std::string>{"begin", "end"}));
  // The clip ended at 1, yet the mixer still ran and recorded weight 0.
  EXPECT_EQ(WeightProbe::last, (std::vector<float>{0.0f}));
  player.Step(0.5f);  // past the end: wrap mode none stops
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(director->time, 0);
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(DirectorTest, PauseEvaluateStopAndMutingWhilePlaying) {
  director->Play();
  player.Step(0.5f);
  director->Pause();
  player.Step(0.5f);
  EXPECT_DOUBLE_EQ(director->time, 0.5);
  director->time = 0.75;
  director->Evaluate();
  EXPECT_FLOAT_EQ(door->transform()->localPosition().x, 7.5f);
  director->Play();
  // The director holds the same tracks, so the next step sees the flag and stops the mixer.
  timeline->GetOutputTrack(3)->muted = true;  // "Voice"
  player.Step(0.1f);
  EXPECT_FALSE(voice->isPlaying());
  director->Stop();
  EXPECT_DOUBLE_EQ(director->time, 0);
  EXPECT_EQ(director->state(), PlayState::Paused);
}

TEST_F(DirectorTest, HoldAndLoopAtTheEnd) {
  director->extrapolationMode = DirectorWrapMode::Hold;
  director->Play();
  // One step passes the end and fires both markers; time is pinned to 2.
  player.Step(2.5f);
  EXPECT_DOUBLE_EQ(director->time, 2);
  EXPECT_EQ(director->state(), PlayState::Playing);
  director->Stop();
  director->extrapolationMode = DirectorWrapMode::Loop;
  director->Play();
  player.Step(1.0f);
  // From 1 to 2.25: "end" at 1.5 fires, then the wrap to 0.25 fires "begin" again.
  player.Step(1.25f);
  EXPECT_NEAR(director->time, 0.25, 1e-6);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"begin", "end", "begin", "end", "begin"}));
}

TEST(TimelineAssetTest, BadDataFailsNamingTheAsset) {
  anim_testing::SetUpTypes();
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* fragment;
  } cases[] = {
      {"/tracks/0/kind", "puppet", "unknown track kind 'puppet'"},
      {"/tracks/0/clips/0/asset", {{"clip", "NoSuchClip"}}, "AnimationClip 'NoSuchClip' not found"},
      {"/tracks/1/clips/0/asset", {{"x", 1}}, "take no asset data"},
      {"/tracks/4/markers/0/time", "soon", "\"time\" must be a number"},
      {"/tracks/0/clips/0/duration", -1, "cannot be negative"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that one bad value is the sole cause of the error.
    nlohmann::json doc = Timeline();
    doc["tracks"].erase(5);  // the probe kind is not registered here
    // The pointer also creates a missing key: the Light clip has no "asset" until the third case
    // adds it.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_EQ(TimelineAsset::FromJson(doc, "Intro.playable", error), nullptr) << c.pointer;
    EXPECT_NE(error.find("Timeline 'Intro.playable'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
