/*
 * Keeps started coroutines in one list of states, parks each at its innermost suspended frame and
 * resumes it when its wait is over. A co_await records the wait in the state through
 * SuspendRoutine; ResumeFrame and ResumeEndOfFrame poll the list with Ready and hand what is due
 * to Resume, which frees a routine that ended or was stopped meanwhile. Freeing only empties a
 * slot, so positions hold during a pass, and Compact closes the gaps afterwards.
 */
#include "engine/core/RoutineRunner.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
int g_next_routine_id = 1;
// Game time is a sum of float steps; a wait of 0.3 s must end after three steps of 0.1 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// -- Coroutine plumbing ---------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested frame passes control straight back to the parent awaiting it, which becomes the leaf
  // again. The outermost frame only sets finished; the no-op handle returns control to Resume,
  // which does the freeing.
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state != nullptr) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state != nullptr) p.state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  // The child shares the parent's state before it runs, so a wait at any depth lands in the same
  // RoutineState and leaf names the frame to resume.
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  if (parent.promise().state != nullptr) parent.promise().state->leaf = child;
  return child;
}

void detail::SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds,
                            std::shared_ptr<AsyncOperation> keep, const AsyncOperation* operation) {
  RoutineState* state = h.promise().state;
  if (state == nullptr) return;  // a routine never started: nothing will resume it
  state->leaf = h;
  state->kind = kind;
  // Ready compares this with the current frame: a timed wait begun in frame 5 ends in frame 6 at
  // the earliest, even for zero seconds.
  state->frame = Time::frameCount();
  if (kind == WaitKind::GameTime) state->until = Time::timeAsDouble() + seconds;
  if (kind == WaitKind::RealTime) state->until = Time::realtimeAsDouble() + seconds;
  if (kind == WaitKind::EndOfFrame) RoutineRunner::s_end_of_frame_waiters = true;
  // Assigned also when only the old reference is set, so that a new wait lets go of the operation
  // of an earlier one.
  if (keep || state->keep) state->keep = std::move(keep);
  state->operation = operation;
}

// -- Runner -----------------------------------------------------------------------------------

std::vector<std::unique_ptr<detail::RoutineState>>& RoutineRunner::States() {
  // Never freed: behaviours left over at exit still stop their routines in their destructors.
  static auto* states = new std::vector<std::unique_ptr<detail::RoutineState>>();
  return *states;
}

RoutineHandle RoutineRunner::Start(Behaviour* host, Routine routine) {
  if (!routine.valid()) return {};
  auto owned = std::make_unique<detail::RoutineState>();
  detail::RoutineState* state = owned.get();
  state->id = g_next_routine_id++;
  state->host = host;
  state->root = state->leaf = routine.Release();
  // Must be linked before the first resume, as SuspendRoutine ignores a frame without a state.
  state->root.promise().state = state;
  ++host->m_routine_count;
  state->index = States().size();
  States().push_back(std::move(owned));
  // Copied before Resume, which frees the state if the routine ends without waiting.
  const RoutineHandle handle{state->id};
  Resume(state);
  return handle;
}

void RoutineRunner::Resume(detail::RoutineState* state) {
  // Spans the whole call because the routine may destroy its own host, and the code after the
  // resume still goes through state->host.
  Graveyard::Scope scope;
  // While this is set, Stop and StopAll only flag the routine: destroying a coroutine frame that
  // is executing is undefined behaviour.
  state->running = true;
  state->leaf.resume();
  state->running = false;
  if (state->finished && !state->stopped) {
    if (std::exception_ptr e = state->root.promise().exception) {
      const Object* context = state->host->gameObject();
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        Log::Error(std::string("routine ended by an exception: ") + ex.what(), context);
      } catch (...) {
        Log::Error("routine ended by an unknown exception", context);
      }
    }
  }
  if (state->finished || state->stopped) Free(state);
}

// The slot is emptied before the frame is destroyed, since destructors of the routine's locals may
// call back into Stop or StopAll, which skip empty slots.
void RoutineRunner::Free(detail::RoutineState* state) {
  // The empty slot goes at the next compaction.
  std::unique_ptr<detail::RoutineState> owned = std::move(States()[state->index]);
  ++s_holes;
  --owned->host->m_routine_count;
  // Destroying the outermost frame destroys the nested ones it holds.
  owned->root.destroy();
}

void RoutineRunner::Stop(const Behaviour* host, RoutineHandle handle) {
  if (!handle) return;
  for (const auto& s : States()) {
    if (s && s->id == handle.id && s->host == host) {
      if (s->running) {
        s->stopped = true;
      } else {
        Free(s.get());
      }
      return;
    }
  }
}

void RoutineRunner::StopAll(Behaviour* host) {
  auto& states = States();
  // The count lets the loop end early; a running routine that was merely flagged still counts
  // until Resume frees it.
  for (size_t i = 0; i < states.size() && host->m_routine_count > 0; ++i) {
    detail::RoutineState* s = states[i].get();
    if (s == nullptr || s->host != host) continue;
    if (s->running) {
      s->stopped = true;
    } else {
      Free(s);
    }
  }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) {
  if (!handle) return false;
  for (const auto& s : States())
    if (s && s->id == handle.id) return !s->stopped && !s->finished;
  return false;
}

size_t RoutineRunner::count() {
  size_t n = 0;
  for (const auto& s : States())
    if (s && !s->stopped && !s->finished) ++n;
  return n;
}

bool RoutineRunner::Ready(const detail::RoutineState& s, bool end_of_frame) {
  using detail::WaitKind;
  if (s.running || s.stopped || s.finished) return false;
  if (end_of_frame) return s.kind == WaitKind::EndOfFrame;
  const int frame = Time::frameCount();
  switch (s.kind) {
    case WaitKind::NextFrame: return frame > s.frame;
    case WaitKind::EndOfFrame: return false;
    // Three steps of 0.1f add up to about 0.3000000045, while a wait of 0.3f from zero ends at
    // about 0.3000000119; the slack bridges that difference.
    case WaitKind::GameTime: return frame > s.frame && Time::timeAsDouble() + kTimeSlack >= s.until;
    case WaitKind::RealTime: return frame > s.frame && Time::realtimeAsDouble() + kTimeSlack >= s.until;
    case WaitKind::Operation: return s.operation == nullptr || s.operation->isDone();
  }
  return false;
}

void RoutineRunner::Compact() {
  if (s_holes == 0) return;
  s_holes = 0;
  auto& states = States();
  size_t out = 0;
  for (auto& s : states) {
    if (!s) continue;
    // Slots A, empty, B become A at 0 and B at 1. The stored index must follow the move, as Free
    // uses it to find the slot.
    s->index = out;
    states[out++] = std::move(s);
  }
  states.resize(out);
}

void RoutineRunner::ResumeFrame() {
  auto& states = States();
  // Routines started during this pass have run to their first wait already.
  const size_t n = states.size();
  for (size_t i = 0; i < n; ++i) {
    // Read afresh each turn: a resumed routine may have stopped this one, or grown the list and
    // moved its storage.
    detail::RoutineState* s = states[i].get();
    if (s != nullptr && Ready(*s, false)) Resume(s);
  }
  Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
  if (!s_end_of_frame_waiters) return;
  s_end_of_frame_waiters = false;  // raised again by whoever waits anew
  auto& states = States();
  const size_t n = states.size();
  for (size_t i = 0; i < n; ++i) {
    detail::RoutineState* s = states[i].get();
    if (s != nullptr && Ready(*s, true)) Resume(s);
  }
  Compact();
}

void RoutineRunner::Clear() {
  auto& states = States();
  std::vector<std::unique_ptr<detail::RoutineState>> all;
  // With the list emptied first, destructors that stop routines during the loop find nothing to
  // free twice.
  all.swap(states);
  s_end_of_frame_waiters = false;
  s_holes = 0;
  for (auto& s : all) {
    if (!s) continue;
    --s->host->m_routine_count;
    s->root.destroy();
  }
}

}  // namespace engine
