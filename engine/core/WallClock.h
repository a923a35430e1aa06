// The UTC wall clock: seconds since 1970-01-01 00:00:00 UTC, which tests set by hand.
//
//   engine::WallClock::Now();                          // the system clock
//   engine::WallClock::Set([] { return 1.7e9; });      // a test's clock
//   engine::WallClock::Set(nullptr);                   // the system clock again
#pragma once

#include <functional>

namespace engine {

class WallClock {
 public:
  static double Now();
  // Replaces the system clock; an empty function restores it. Main thread only.
  static void Set(std::function<double()> clock);
};

}  // namespace engine
