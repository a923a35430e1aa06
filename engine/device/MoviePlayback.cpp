// Full-screen movie playback, recorded and timed on the frame clock.
#include "engine/device/MoviePlayback.h"

#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Simulates one movie at a time: a request stores an operation and an end time, and a per-frame
// hook, a cancelling touch or the next request completes the operation. All of it lives in one
// static state, where a non-null operation means that a movie is playing.
struct Playback {
  std::shared_ptr<AsyncOperation> operation;
  MovieControlMode mode = MovieControlMode::Full;
  double ends_at = 0;
};

struct State {
  std::vector<MoviePlayback::Request> requests;
  Playback current;
  float length = 0;
  bool hooked = false;
};

State& S() {
  static State state;
  return state;
}

// Clears the current movie before completing its operation, so code run by Complete() already sees
// playing() as false.
void Finish() {
  std::shared_ptr<AsyncOperation> op = std::move(S().current.operation);
  S().current = {};
  if (op) op->Complete();
}

}  // namespace

std::shared_ptr<AsyncOperation> MoviePlayback::PlayFullScreenMovie(const std::string& path,
                                                                  Color background,
                                                                  MovieControlMode mode) {
  State& s = S();
  // The hook is added once per process; ResetForTests() leaves the flag set so that Step() is not
  // registered twice.
  if (!s.hooked) {
    s.hooked = true;
    Player::AddHook(FrameHook::AsyncSteps, [] { Step(); });
  }
  Finish();
  s.requests.push_back({path, background, mode});
  auto op = std::make_shared<AsyncOperation>();
  // The end is fixed here: at time 10 with length 3 it is 13, and a later SetMovieLength() does
  // not move it.
  s.current = {op, mode, static_cast<double>(Time::unscaledTime()) + s.length};
  return op;
}

bool MoviePlayback::Touch() {
  if (!playing() || S().current.mode != MovieControlMode::CancelOnInput) return false;
  Finish();
  return true;
}

bool MoviePlayback::playing() { return S().current.operation != nullptr; }

// Zero, negative and NaN lengths all become 0.
void MoviePlayback::SetMovieLength(float seconds) { S().length = seconds > 0 ? seconds : 0; }

const std::vector<MoviePlayback::Request>& MoviePlayback::requests() { return S().requests; }

void MoviePlayback::ResetForTests() {
  State& s = S();
  s.requests.clear();
  // Drops the operation without completing it, so a holder still waiting on it is not resumed from
  // here.
  s.current = {};
  s.length = 0;
}

void MoviePlayback::Step() {
  // With length 0 the movie still counts as playing until the first Step() after the request.
  if (playing() && static_cast<double>(Time::unscaledTime()) >= S().current.ends_at) Finish();
}

}  // namespace engine
