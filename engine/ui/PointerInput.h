// The pointer's state and the queue of pointer and text actions the event system plays.
//
//   engine::PointerInput::Push({engine::PointerAction::Down, {640, 360}});
//   engine::PointerInput::Push({engine::PointerAction::Up, {640, 360}});
//   // next frame, at the platform-events hook: a click on what is under (640, 360)
//   engine::PointerInput::position();     // (640, 360)
//   engine::PointerInput::pressed();      // false again
//
// A source (the synthetic input of `ferrule run --input`, a test) is stepped once a frame just
// before the queue is played, so what it pushes then reaches the objects that same frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct PointerAction {
  enum Kind { Down, Move, Up, Scroll, Text, Submit };
  PointerAction() = default;
  PointerAction(Kind k, Vector2 at = {}, std::string typed = {}) : kind(k), position(at), text(std::move(typed)) {}
  Kind kind = Move;
  // Screen pixels from the bottom left; for Scroll, the wheel delta.
  Vector2 position;
  // Text: what is typed.
  std::string text;
};

class PointerInput {
 public:
  struct Source {
    virtual ~Source() = default;
    // Called once a frame before the queue is played.
    virtual void Step() = 0;
  };

  static void Push(PointerAction action);
  // The queued actions, in order; the queue is then empty.
  static std::vector<PointerAction> Take();

  // Where the pointer last was, whether it is down, and what this frame's actions did.
  static Vector2 position() { return s_position; }
  static bool pressed() { return s_pressed; }
  static bool pressedThisFrame() { return s_pressed_this_frame; }
  static bool releasedThisFrame() { return s_released_this_frame; }
  // What the event system calls while it plays the actions.
  static void BeginFrame();
  static void Record(const PointerAction& action);

  // Not owned; nullptr for none.
  static void SetSource(Source* source) { s_source = source; }
  static Source* source() { return s_source; }

  // Back to nothing queued, the pointer up at (0, 0), no source.
  static void Reset();

 private:
  static inline std::vector<PointerAction> s_queue;
  static inline Vector2 s_position;
  static inline bool s_pressed = false;
  static inline bool s_pressed_this_frame = false;
  static inline bool s_released_this_frame = false;
  static inline Source* s_source = nullptr;
};

}  // namespace engine
