// Runs the routines started on behaviours: parks them at their waits and resumes them in the
// player's routine phases.
//
//   RoutineHandle h = RoutineRunner::Start(host, MyRoutine());  // runs to its first wait
//   RoutineRunner::ResumeFrame();      // the player, after Update
//   RoutineRunner::ResumeEndOfFrame(); // the player, after LateUpdate
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

namespace detail {

// One started routine: its outermost frame (owned) and the innermost one waiting.
struct RoutineState {
  int id = 0;
  size_t index = 0;  // its slot in the runner's list
  Behaviour* host = nullptr;  // the runner stops every routine before its host goes
  Routine::Handle root;
  Routine::Handle leaf;
  WaitKind kind = WaitKind::NextFrame;
  int frame = 0;       // frame count when it started waiting
  double until = 0;    // game or real time at which the wait is over
  std::shared_ptr<AsyncOperation> keep;
  const AsyncOperation* operation = nullptr;
  bool running = false;   // being resumed right now
  bool finished = false;  // ran off its end (or threw)
  bool stopped = false;   // stop asked while running; freed when the resume returns
};

}  // namespace detail

class RoutineRunner {
 public:
  static RoutineHandle Start(Behaviour* host, Routine routine);
  // Only a routine of that host stops.
  static void Stop(const Behaviour* host, RoutineHandle handle);
  static void StopAll(Behaviour* host);
  static bool IsRunning(RoutineHandle handle);
  static size_t count();

  // Wakes routines waiting for a frame, for game or real time, or for an operation.
  static void ResumeFrame();
  // Wakes routines waiting for the end of the frame.
  static void ResumeEndOfFrame();
  // Frees every routine without resuming it (the player's teardown).
  static void Clear();

 private:
  friend void detail::SuspendRoutine(Routine::Handle, detail::WaitKind, double,
                                     std::shared_ptr<AsyncOperation>, const AsyncOperation*);

  static std::vector<std::unique_ptr<detail::RoutineState>>& States();
  static void Resume(detail::RoutineState* state);
  static void Free(detail::RoutineState* state);
  static bool Ready(const detail::RoutineState& state, bool end_of_frame);
  static void Compact();

  // Set when a routine starts waiting for the end of a frame, so that the end-of-frame pass
  // costs nothing in the usual frame where none does.
  static inline bool s_end_of_frame_waiters = false;
  // Empty slots left by Free since the last compaction.
  static inline size_t s_holes = 0;
};

}  // namespace engine
