// Movie helpers: full-screen playback and the platform's movie play state.
#include "delivery/MoviePlayer.h"

#include "engine/device/MoviePlayback.h"
#include "services/JavaInterface.h"

// Passes each call straight on: playback goes to the engine's full-screen player, the play status
// to the Java bridge. Neither path touches the other, so a caller that wants both must make both
// calls.
std::shared_ptr<engine::AsyncOperation> MoviePlayer::PlayMovie(const std::string& moviePath) {
  return engine::MoviePlayback::PlayFullScreenMovie(moviePath, engine::Color::black,
                                                    engine::MovieControlMode::CancelOnInput);
}

void MoviePlayer::SetMoviePlayStatusTrue(float skipSec, float timeoutSec) {
  JavaInterface::JavaMethodCallSetMoviePlayStatusTrue(skipSec, timeoutSec);
}

void MoviePlayer::SetMoviePlayStatusFalse() { JavaInterface::JavaMethodCallSetMoviePlayStatusFalse(); }
