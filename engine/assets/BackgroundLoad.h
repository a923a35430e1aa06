// A load that runs a step per frame (bundle, bundle asset and resource loads), and the one
// queue that steps them all.
//
//   auto req = engine::AssetBundle::LoadFromFileAsync(path);   // queued, not done
//   engine::BackgroundLoad::StepAll();                         // once per frame
//   req->CompleteNow();                                        // or finish it right here
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

class BackgroundLoad : public AsyncOperation {
 public:
  // Runs the remaining steps at once; nothing when already done.
  void CompleteNow();

  // One step of every queued load, in the order queued; loads queued meanwhile (by a
  // completion callback) take their first step at the next call. The frame loop calls it.
  static void StepAll();
  static size_t pendingCount();
  // Drops every queued load without finishing it (tests, teardown).
  static void DiscardAll();
  // Queues a load for StepAll (the loaders do this when they make a request).
  static void Enqueue(std::shared_ptr<BackgroundLoad> load);

 protected:
  // One frame's work; calls Complete when the load has finished.
  virtual void Step() = 0;
};

}  // namespace engine
