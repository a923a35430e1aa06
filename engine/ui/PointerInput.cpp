// The pointer's queue and state.
#include "engine/ui/PointerInput.h"

#include <utility>

namespace engine {

// Holds pointer actions in a static queue until Take empties it, and keeps the pointer state that
// Record builds up between one BeginFrame and the next.
void PointerInput::Push(PointerAction action) { s_queue.push_back(std::move(action)); }

std::vector<PointerAction> PointerInput::Take() {
  std::vector<PointerAction> out;
  // Swapping empties the queue before the actions are played, so one pushed meanwhile waits for
  // the next Take.
  out.swap(s_queue);
  return out;
}

void PointerInput::BeginFrame() {
  s_pressed_this_frame = false;
  s_released_this_frame = false;
}

void PointerInput::Record(const PointerAction& action) {
  switch (action.kind) {
    case PointerAction::Down:
      s_position = action.position;
      s_pressed = true;
      s_pressed_this_frame = true;
      break;
    case PointerAction::Move:
      s_position = action.position;
      break;
    case PointerAction::Up:
      s_position = action.position;
      s_pressed = false;
      // A press and release in one frame leave pressed false but both frame flags true.
      s_released_this_frame = true;
      break;
    // A Scroll carries a wheel delta in its position, so storing it would misplace the pointer.
    default:
      break;
  }
}

void PointerInput::Reset() {
  s_queue.clear();
  s_position = {};
  s_pressed = s_pressed_this_frame = s_released_this_frame = false;
  s_source = nullptr;
}

}  // namespace engine
