// Routines: C++20 coroutines started on a behaviour and resumed once per frame by the player.
//
//   engine::Routine Blink(Lamp* lamp) {
//     co_await engine::NextFrame{};               // resumes in the next frame, after Update
//     co_await engine::WaitForSeconds{0.5f};      // half a second of scaled game time
//     co_await engine::WaitForSecondsRealtime{1}; // one second of the player's clock
//     co_await engine::EndOfFrame{};              // after LateUpdate of this frame
//     co_await FadeOut(lamp);                     // another routine, to its end
//     co_await scene_load;                        // a std::shared_ptr<AsyncOperation>, until done
//   }
//   engine::RoutineHandle h = lamp->StartCoroutine(Blink(lamp));  // runs to its first wait now
//   lamp->StopCoroutine(h);
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

namespace detail {
struct RoutineState;
}  // namespace detail

// Names a started routine; empty when the start failed. Stays valid (and inert) after the
// routine ended.
struct RoutineHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// The coroutine type. A Routine does nothing until it is started (StartCoroutine) or awaited
// by a started routine. Move-only; owns its frame until the runner takes it over.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::RoutineState* state = nullptr;  // the started routine this frame runs under
    Handle continuation;                    // the awaiting routine, for a nested one
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }

  bool valid() const { return static_cast<bool>(m_handle); }

  // Awaiting a routine runs it at once up to its first wait; the awaiting routine resumes
  // when it has finished. An exception that ended it comes out of the co_await.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };
  Awaiter operator co_await() && noexcept { return Awaiter{m_handle}; }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle h) : m_handle(h) {}
  Handle Release() { return std::exchange(m_handle, {}); }

  Handle m_handle;
};

namespace detail {
enum class WaitKind { NextFrame, EndOfFrame, GameTime, RealTime, Operation };
// Parks the running routine (h is its innermost frame) until the wait is over.
void SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds,
                    std::shared_ptr<AsyncOperation> keep, const AsyncOperation* operation);
}  // namespace detail

// Resumes in the next frame's routine phase (after Update).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, detail::WaitKind::NextFrame, 0, nullptr, nullptr);
  }
  void await_resume() const noexcept {}
};

// Resumes after LateUpdate of this frame (or of the next one, when awaited there).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, detail::WaitKind::EndOfFrame, 0, nullptr, nullptr);
  }
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase at which the given seconds of scaled game time have
// passed (never in the frame it was awaited in).
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, detail::WaitKind::GameTime, seconds, nullptr, nullptr);
  }
  void await_resume() const noexcept {}
};

// The same in real time: the player's clock, unaffected by the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, detail::WaitKind::RealTime, seconds, nullptr, nullptr);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
