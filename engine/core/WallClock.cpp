// The UTC wall clock with its test seam.
#include "engine/core/WallClock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {
std::function<double()>& Override() {
  static std::function<double()> clock;
  return clock;
}
}  // namespace

double WallClock::Now() {
  if (const auto& clock = Override()) return clock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(std::function<double()> clock) { Override() = std::move(clock); }

}  // namespace engine
