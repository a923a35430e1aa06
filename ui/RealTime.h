// Unscaled time, for tweens that ignore the game's time scale.
//
//   Pelkar::UI::RealTime::time();        // seconds since start, unscaled
//   Pelkar::UI::RealTime::deltaTime();   // this frame's unscaled seconds
#pragma once

#include "engine/core/Time.h"

namespace Pelkar::UI {

class RealTime {
 public:
  static float time() { return engine::Time::unscaledTime(); }
  static float deltaTime() { return engine::Time::unscaledDeltaTime(); }
};

}  // namespace Pelkar::UI
