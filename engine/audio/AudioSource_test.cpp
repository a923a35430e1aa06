// Audio sources on the hand-driven clock: play, stop, pause, loop, pitch, one-shots, enable
// state, scene data and copies.
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneData.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSource::RegisterComponentType();
    // 4 frames at 4 Hz: one second; quarter steps land exactly on sample frames.
    second = AudioClip::Create("second", 4, 1, 4, false);
    half = AudioClip::Create("half", 2, 1, 4, false);
    go = GameObject::Create("speaker");
    source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }

  Player player;
  std::shared_ptr<AudioClip> second, half;
  GameObject* go = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysOverTheClipsLengthAndStopsAtItsEnd) {
  source->set_clip(second.get());
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  for (int i = 1; i <= 3; ++i) {
    player.Step(0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.25f * i);
    EXPECT_EQ(source->timeSamples(), i);
    EXPECT_TRUE(source->isPlaying());
  }
  player.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->clip(), second.get());  // the clip stays on the source

  // Sound keeps real time: the time scale does not slow it.
  Time::set_timeScale(0);
  source->Play();
  player.Step(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

// Plays its source from inside a frame's Update.
class Starter : public Behaviour {
 public:
  void Update() override {
    if (Time::frameCount() == 1) target->Play();
  }
  AudioSource* target = nullptr;
};

TEST_F(AudioSourceTest, PlaybackMovesFromTheFrameAfterPlay) {
  // Whatever the update order, the frame that calls Play does not count: one starter
  // updates before its source, the other after.
  auto* before = GameObject::Create("a")->AddComponent<Starter>();
  auto* late = GameObject::Create("b")->AddComponent<AudioSource>();
  late->playOnAwake = false;
  late->set_clip(second.get());
  before->target = late;
  auto* after = GameObject::Create("c")->AddComponent<Starter>();
  after->target = source;
  source->set_clip(second.get());
  player.Step(0.25f);
  for (AudioSource* s : {late, source}) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
  }
  player.Step(0.25f);
  for (AudioSource* s : {late, source}) EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, LoopWrapsAndPitchScalesTheSpeed) {
  source->set_clip(second.get());
  source->loop = true;
  source->Play();
  player.Step(0.75f);
  player.Step(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);

  source->loop = false;
  source->set_pitch(2);
  source->Play();
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  player.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());

  source->set_pitch(-1);  // backwards, from the end
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  player.Step(0.75f);
  EXPECT_FALSE(source->isPlaying());

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in, volume, pitch;
  } clamps[] = {{-1, 0, -1}, {0.5f, 0.5f, 0.5f}, {2, 1, 2}, {7, 1, 3}, {-7, 0, -3}, {nan, 0, -3}};
  for (const auto& c : clamps) {
    source->set_volume(c.in);
    source->set_pitch(c.in);
    EXPECT_EQ(source->volume(), c.volume) << c.in;
    EXPECT_EQ(source->pitch(), c.pitch) << c.in;
  }
}

TEST_F(AudioSourceTest, StopPauseAndUnPause) {
  source->set_clip(second.get());
  source->Play();
  player.Step(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  player.Step(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);  // held
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  player.Step(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  source->UnPause();  // nothing to resume
  EXPECT_FALSE(source->isPlaying());

  // Seeking, clamped to the clip.
  source->Play();
  source->set_time(0.5f);
  EXPECT_EQ(source->timeSamples(), 2);
  source->set_timeSamples(99);
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
  EXPECT_EQ(source->timeSamples(), 3);
  player.Step(0.01f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClip) {
  source->set_clip(second.get());
  source->PlayOneShot(half.get(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_EQ(source->clip(), second.get());  // untouched
  player.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
  player.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);

  // Alongside the clip: each keeps its own time; several one-shots overlap.
  source->Play();
  source->PlayOneShot(half.get());
  player.Step(0.25f);
  source->PlayOneShot(half.get());
  EXPECT_EQ(source->oneShotCount(), 2);
  player.Step(0.25f);
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // A new clip stops the source's own playing, not its one-shots.
  source->set_clip(half.get());
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();  // stops everything
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_FALSE(source->isPlaying());

  // A clip dropped by everyone else keeps playing: the source holds a share.
  source->PlayOneShot(half.get());
  half.reset();
  player.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, EnabledStateGovernsPlaying) {
  source->set_clip(second.get());
  source->set_enabled(false);
  {
    ScopedLogCapture capture;
    source->Play();
    source->PlayOneShot(half.get());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              (std::vector<std::string>{"AudioSource.Play: the audio source is disabled",
                                        "AudioSource.PlayOneShot: the audio source is disabled"}));
  }
  source->set_enabled(true);  // playOnAwake is off
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot(half.get());
  player.Step(0.25f);
  go->SetActive(false);  // disabling stops it all
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);

  source->playOnAwake = true;
  go->SetActive(true);  // enabled again: plays from the start
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);

  {
    ScopedLogCapture capture;
    source->set_clip(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              (std::vector<std::string>{"AudioSource.Play: there is no audio clip to play",
                                        "AudioSource.PlayOneShot: there is no audio clip to play"}));
  }
}

TEST_F(AudioSourceTest, DestroyedClipStopsTheSource) {
  source->set_clip(second.get());
  source->Play();
  Object::DestroyImmediate(second.get());
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_FALSE(source->isPlaying());
  player.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StreamedClipIsReadAsItPlays) {
  std::size_t pulled = 0;
  std::vector<int> positions;
  auto stream = AudioClip::Create(
      "stream", 8, 2, 8, true, [&](std::vector<float>& block) { pulled += block.size(); },
      [&](int position) { positions.push_back(position); });
  positions.clear();  // the creation's 0
  source->set_clip(stream.get());
  source->loop = true;
  source->Play();
  player.Step(0.5f);   // 4 frames of 2 channels
  EXPECT_EQ(pulled, 8u);
  player.Step(0.75f);  // 6 more, wrapping to frame 2
  EXPECT_EQ(pulled, 20u);
  EXPECT_EQ(positions, (std::vector<int>{0, 2}));
}

TEST_F(AudioSourceTest, SceneDataAndCopiesSetTheFields) {
  std::vector<GameObject*> roots;
  const std::string error = SceneData::Instantiate(R"({"objects": [{"name": "fx", "components": [
      {"type": "AudioSource",
       "fields": {"loop": true, "volume": 3, "playOnAwake": false, "mute": true}}]}]})",
                                                   nullptr, roots);
  ASSERT_EQ(error, "");
  ASSERT_EQ(roots.size(), 1u);
  auto* made = roots[0]->GetComponent<AudioSource>();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->loop);
  EXPECT_EQ(made->volume(), 1.0f);  // clamped
  EXPECT_FALSE(made->playOnAwake);
  EXPECT_TRUE(made->mute);
  EXPECT_FALSE(made->isPlaying());

  // A copy keeps the clip and the settings; with playOnAwake it starts on its own.
  source->set_clip(second.get());
  source->set_volume(0.25f);
  source->set_pitch(2);
  source->playOnAwake = true;
  AudioSource* copy = Object::Instantiate(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip(), second.get());
  EXPECT_EQ(copy->volume(), 0.25f);
  EXPECT_EQ(copy->pitch(), 2.0f);
  EXPECT_TRUE(copy->isPlaying());
}

}  // namespace
}  // namespace engine
