// Full-screen movie playback: the seam to the platform's movie player. Headless, it records
// each request and lets the movie "play" for a set length of the frame clock.
//
//   auto done = engine::MoviePlayback::PlayFullScreenMovie("movie/cg.mp4", engine::Color::black,
//                                                          engine::MovieControlMode::CancelOnInput);
//   co_await done;                          // in a routine: the movie ended or was cancelled
//   engine::MoviePlayback::Touch();         // a touch: cancels a CancelOnInput movie
//   engine::MoviePlayback::SetMovieLength(3);   // every later movie lasts 3 s (0 by default)
//   engine::MoviePlayback::requests()[0].path;  // "movie/cg.mp4"
//
// One movie at a time, as on the phones: a new request ends the one playing. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/math/Color.h"

namespace engine {

enum class MovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };

class MoviePlayback {
 public:
  MoviePlayback() = delete;

  struct Request {
    std::string path;  // in the installed data
    Color background;
    MovieControlMode mode;
  };

  // Starts playing; the operation is done once the movie length has passed on the player's
  // unscaled frame time (checked every frame before routines resume), or at a cancelling touch.
  static std::shared_ptr<AsyncOperation> PlayFullScreenMovie(const std::string& path, Color background,
                                                             MovieControlMode mode);
  // A touch on the screen. Ends a playing movie of mode CancelOnInput; true when it did.
  static bool Touch();
  static bool playing();

  static void SetMovieLength(float seconds);
  static const std::vector<Request>& requests();

  // No movie, no requests, length 0.
  static void ResetForTests();

 private:
  static void Step();
};

}  // namespace engine
