/*
 * Runs completion callbacks exactly once each, either from Complete or, for late subscribers,
 * straight from AddCompleted, and logs what they throw so that one failure does not stop the rest.
 */
#include "engine/core/AsyncOperation.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
void RunCallback(const AsyncOperation::Callback& callback, AsyncOperation& op) {
  try {
    callback(op);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("unknown exception in a completion callback");
  }
}
}  // namespace

void AsyncOperation::AddCompleted(Callback callback) {
  if (!callback) return;
  if (m_done) {
    RunCallback(callback, *this);
    return;
  }
  m_completed.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) {
  if (m_done) return;
  m_progress = progress < 0 ? 0 : progress > 1 ? 1 : progress;
}

void AsyncOperation::Complete(std::string error) {
  if (m_done) return;
  // Set before the callbacks run, so a callback that calls Complete again has no effect, and one
  // it adds runs at once.
  m_done = true;
  m_progress = 1;
  m_error = std::move(error);
  // A callback may drop the last owner of this operation; keep it alive through the loop.
  std::shared_ptr<AsyncOperation> self = weak_from_this().lock();
  std::vector<Callback> callbacks;
  callbacks.swap(m_completed);
  for (const Callback& callback : callbacks) RunCallback(callback, *this);
}

}  // namespace engine
