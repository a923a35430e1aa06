// Movie helpers for scene data and scripts: full-screen playback and the platform's movie
// play state.
//
//   co_await MoviePlayer::PlayMovie("movie/cg.mp4");   // black background, a touch cancels
//   MoviePlayer::SetMoviePlayStatusTrue(3, 60);       // skippable after 3 s, time-out 60 s
//   MoviePlayer::SetMoviePlayStatusFalse();
#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

class MoviePlayer {
 public:
  MoviePlayer() = delete;

  // Done when the movie has ended or was cancelled.
  static std::shared_ptr<engine::AsyncOperation> PlayMovie(const std::string& moviePath);
  // Silent when the activity fails: the movie state is only a hint to it.
  static void SetMoviePlayStatusTrue(float skipSec, float timeoutSec);
  static void SetMoviePlayStatusFalse();
};
