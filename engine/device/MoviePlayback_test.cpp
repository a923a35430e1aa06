// Movie playback on the frame clock: its length, a cancelling touch, one movie at a time.
#include "engine/device/MoviePlayback.h"

#include <gtest/gtest.h>

#include "engine/core/Player.h"

namespace engine {
namespace {

// Steps a Player by hand and checks when a movie's operation becomes done: after its length, on a
// touch, or when another movie starts. Playback is reached through static calls, so the fixture
// resets it before and after each test to keep one test's movie out of the next.
class MoviePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override { MoviePlayback::ResetForTests(); }
  void TearDown() override { MoviePlayback::ResetForTests(); }
  Player m_player;
};

TEST_F(MoviePlaybackTest, EndsAfterItsLengthOfRealTime) {
  MoviePlayback::SetMovieLength(0.5f);
  auto op = MoviePlayback::PlayFullScreenMovie("movie/a.mp4", Color::black, MovieControlMode::Full);
  for (int i = 0; i < 4; ++i) m_player.Step(0.1f);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(MoviePlayback::Touch());  // a Full movie ignores touches
  // The fifth step brings the total to 5 x 0.1 = 0.5 s, the set length; after four it stood at 0.4
  // s.
  m_player.Step(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(MoviePlayback::playing());
}

TEST_F(MoviePlaybackTest, ANewMovieEndsTheOnePlaying) {
  MoviePlayback::SetMovieLength(10);
  auto first = MoviePlayback::PlayFullScreenMovie("a", Color::black, MovieControlMode::CancelOnInput);
  auto second = MoviePlayback::PlayFullScreenMovie("b", Color::white, MovieControlMode::CancelOnInput);
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  // No frame is stepped here, so only this touch can end the second movie, not its 10 s length.
  EXPECT_TRUE(MoviePlayback::Touch());
  EXPECT_TRUE(second->isDone());
  ASSERT_EQ(MoviePlayback::requests().size(), 2u);
  EXPECT_EQ(MoviePlayback::requests()[1].path, "b");
}

}  // namespace
}  // namespace engine
