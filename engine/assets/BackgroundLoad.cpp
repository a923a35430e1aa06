// The queue keeps its loads alive until they are done, so a caller may drop the request.
#include "engine/assets/BackgroundLoad.h"

#include <utility>
#include <vector>

#include "engine/core/Player.h"

namespace engine {

namespace {
// Made on first use, which also hooks the stepping into every frame, before routines resume
// (a routine awaiting a load sees it done in the frame it finished).
std::vector<std::shared_ptr<BackgroundLoad>>& Queue() {
  static auto* queue = [] {
    Player::AddHook(FrameHook::AsyncSteps, [] { BackgroundLoad::StepAll(); });
    return new std::vector<std::shared_ptr<BackgroundLoad>>;
  }();
  return *queue;
}
}  // namespace

void BackgroundLoad::CompleteNow() {
  while (!isDone()) Step();
}

void BackgroundLoad::Enqueue(std::shared_ptr<BackgroundLoad> load) { Queue().push_back(std::move(load)); }

void BackgroundLoad::StepAll() {
  std::vector<std::shared_ptr<BackgroundLoad>> batch;
  batch.swap(Queue());
  for (const auto& load : batch) {
    if (!load->isDone()) load->Step();
  }
  std::vector<std::shared_ptr<BackgroundLoad>> keep;
  for (auto& load : batch) {
    if (!load->isDone()) keep.push_back(std::move(load));
  }
  for (auto& load : Queue()) keep.push_back(std::move(load));
  Queue().swap(keep);
}

size_t BackgroundLoad::pendingCount() {
  size_t n = 0;
  for (const auto& load : Queue()) n += load->isDone() ? 0 : 1;
  return n;
}

void BackgroundLoad::DiscardAll() { Queue().clear(); }

}  // namespace engine
