// The intro movie, then the login scene one frame after playback returns.
#include "delivery/SceneMovie.h"

#include <gtest/gtest.h>

#include <string>

#include "delivery/MoviePlayer.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/MoviePlayback.h"
#include "engine/device/PlatformActivity.h"
#include "engine/device/ScriptedActivity.h"

namespace {

// Steps a player by hand through the movie scene and checks what reaches engine::MoviePlayback and
// which scene is active afterwards. The fixture serves both scenes from an in-memory source, so a
// test loads "SceneMovie" by name, steps frames of 0.1 s and counts them with FramesToLogin.
// Playback state and the scene source are global, so they are reset around each test. The last
// test needs no scene: it swaps in a scripted activity and reads the calls made on it.
class SceneMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneMovie::RegisterComponentType();
    engine::MoviePlayback::ResetForTests();
    engine::SceneManager::SetSceneSource([](const std::string& name) -> std::optional<std::string> {
      if (name == "SceneMovie")
        return R"({"objects": [{"name": "Intro", "components": [{"type": "SceneMovie", "fields": {"moviePath": "movie/intro.mp4"}}]}]})";
      if (name == "SceneLogin") return R"({"objects": []})";
      return std::nullopt;
    });
  }
  void TearDown() override {
    engine::SceneManager::SetSceneSource(nullptr);
    engine::MoviePlayback::ResetForTests();
  }
  std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
  // Frames until the login scene is active (or the bound is hit).
  int FramesToLogin() {
    for (int frame = 1; frame <= 50; ++frame) {
      m_player.Step(0.1f);
      if (Active() == "SceneLogin") return frame;
    }
    // -1 fails the callers' lower bounds, so a login scene that never opens shows as a failed
    // count rather than an endless loop.
    return -1;
  }

  engine::Player m_player;
};

TEST_F(SceneMovieTest, PlaysTheScenesMovieFullScreenThenLoadsLogin) {
  engine::MoviePlayback::SetMovieLength(1.0f);
  ASSERT_TRUE(engine::SceneManager::LoadScene("SceneMovie"));
  m_player.Step(0.1f);
  ASSERT_EQ(engine::MoviePlayback::requests().size(), 1u);
  const auto& request = engine::MoviePlayback::requests()[0];
  // The path differs from the component's default "movie/cg.mp4", so a match proves that the field
  // in the scene data was applied.
  EXPECT_EQ(request.path, "movie/intro.mp4");
  EXPECT_TRUE(request.background.Equals(engine::Color::black));
  EXPECT_EQ(request.mode, engine::MovieControlMode::CancelOnInput);
  // 1 s of movie at 0.1 s a frame, a frame of wait, the load applied the frame after.
  const int frames = FramesToLogin();
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 13);
}

TEST_F(SceneMovieTest, ATouchCancelsAndLoginStillFollowsAFrameLater) {
  // 100 s is far more than the frames stepped here (at most 53 of 0.1 s, or 5.3 s), so only the
  // touch can end the movie.
  engine::MoviePlayback::SetMovieLength(100.0f);
  ASSERT_TRUE(engine::SceneManager::LoadScene("SceneMovie"));
  m_player.Step(0.1f);
  m_player.Step(0.1f);
  EXPECT_TRUE(engine::MoviePlayback::playing());
  EXPECT_TRUE(engine::MoviePlayback::Touch());
  EXPECT_FALSE(engine::MoviePlayback::Touch());  // nothing left to cancel
  m_player.Step(0.1f);                           // the routine sees playback returned
  EXPECT_EQ(Active(), "SceneMovie");
  const int frames = FramesToLogin();
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 3);
}

TEST(MoviePlayerTest, PlayStatusGoesToTheActivityAndFailuresAreSilent) {
  auto activity = std::make_shared<engine::ScriptedActivity>();
  auto previous = engine::PlatformActivity::SetCurrent(activity);
  MoviePlayer::SetMoviePlayStatusTrue(3.0f, 60.5f);
  MoviePlayer::SetMoviePlayStatusFalse();
  using Call = engine::ActivityCall;
  EXPECT_EQ(activity->calls(),
            (std::vector<Call>{{Call::Kind::Method, "", "SetMoviePlayStatusTrue", {3.0f, 60.5f}},
                               {Call::Kind::Method, "", "SetMoviePlayStatusFalse", {}}}));
  activity->ThrowOn("SetMoviePlayStatusFalse", engine::PlatformException("boom", "at x", "Activity"));
  EXPECT_NO_THROW(MoviePlayer::SetMoviePlayStatusFalse());
  // Puts the former activity back, as the current one is shared by the whole process.
  engine::PlatformActivity::SetCurrent(previous);
}

}  // namespace
