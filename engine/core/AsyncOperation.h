// An operation that finishes in a later frame: a scene load, and later web requests and bundle
// loads. Routines await it; others subscribe to its completion.
//
//   std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync("Battle");
//   op->AddCompleted([](engine::AsyncOperation& done) { /* done.error() empty on success */ });
//   co_await op;                                  // inside a Routine: until op->isDone()
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;
  virtual ~AsyncOperation() = default;

  bool isDone() const { return m_done; }
  // 0 to 1; 1 once done.
  float progress() const { return m_progress; }
  // Empty unless the operation failed.
  const std::string& error() const { return m_error; }
  bool failed() const { return m_done && !m_error.empty(); }

  // Called once, when the operation completes; at once when it already has. An exception
  // from a callback is logged and the others still run.
  void AddCompleted(Callback callback);

  // -- For the producer -------------------------------------------------------------

  // Clamped to 0-1; ignored once done.
  void SetProgress(float progress);
  // Marks the operation done (failed when error is not empty) and runs the callbacks. Only
  // the first call counts.
  void Complete(std::string error = {});

  struct Awaiter {
    std::shared_ptr<AsyncOperation> keep;
    const AsyncOperation* operation;
    bool await_ready() const noexcept { return operation == nullptr || operation->isDone(); }
    void await_suspend(Routine::Handle h) const {
      detail::SuspendRoutine(h, detail::WaitKind::Operation, 0, keep, operation);
    }
    void await_resume() const noexcept {}
  };
  // The operation is kept alive while awaited when a shared_ptr owns it.
  Awaiter operator co_await() { return Awaiter{weak_from_this().lock(), this}; }

 private:
  bool m_done = false;
  float m_progress = 0;
  std::string m_error;
  std::vector<Callback> m_completed;
};

template <class T>
  requires std::is_base_of_v<AsyncOperation, T>
AsyncOperation::Awaiter operator co_await(const std::shared_ptr<T>& operation) {
  return AsyncOperation::Awaiter{operation, operation.get()};
}

}  // namespace engine
