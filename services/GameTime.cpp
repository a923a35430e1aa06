// A clock corrected to the game server's time.
#include "services/GameTime.h"

#include <chrono>
#include <ctime>

double GameTime::currentDeltaSeconds = 0;
int32_t GameTime::timezoneDeltaHours = 0;

namespace {
// The device's offset from UTC now, in whole hours.
int32_t DeviceTimezoneHours() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int32_t>(local.tm_gmtoff / 3600);
}
}  // namespace

void GameTime::SetCurrentServerTime(int32_t secondsSinceEpoch, int32_t uSeconds, int32_t timezone) {
  const double server = static_cast<double>(secondsSinceEpoch) + static_cast<double>(uSeconds) / 1e6;
  currentDeltaSeconds = server - CurrentLocalSeconds();
  timezoneDeltaHours = timezone - DeviceTimezoneHours();
}

double GameTime::CurrentLocalSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double GameTime::CurrentSecondsSinceEpoch() { return CurrentLocalSeconds() + currentDeltaSeconds; }
