// A clock corrected to the game server's time.
#include "services/GameTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/core/WallClock.h"

double GameTime::currentDeltaSeconds = 0;
int32_t GameTime::timezoneDeltaHours = 0;
int32_t GameTime::serverTimezoneHours = 0;
bool GameTime::serverTimezoneKnown = false;

namespace {

// The device's offset from UTC at the given instant, in seconds.
int64_t DeviceOffsetSeconds(std::time_t at) {
  std::tm local{};
  localtime_r(&at, &local);
  return local.tm_gmtoff;
}

// The last midnight at or before now in a zone shift_seconds east of UTC. Floor division so
// times before 1970 still land on the earlier midnight.
int64_t DayStart(int64_t now, int64_t shift_seconds) {
  const int64_t local = now + shift_seconds;
  int64_t days = local / 86400;
  if (local % 86400 < 0) --days;
  return days * 86400 - shift_seconds;
}

}  // namespace

void GameTime::SetCurrentServerTime(int32_t secondsSinceEpoch, int32_t uSeconds, int32_t timezone) {
  const double server = static_cast<double>(uSeconds) / 1e6 + static_cast<double>(secondsSinceEpoch);
  currentDeltaSeconds = server - CurrentLocalSeconds();
  // The hours of the span from the device's view of 1970-01-01 to the server's: truncated
  // toward zero and kept within a day, so half-hour zones lose their half hour.
  const int64_t span = static_cast<int64_t>(timezone) * 3600 - DeviceOffsetSeconds(0);
  timezoneDeltaHours = static_cast<int32_t>((span / 3600) % 24);
  serverTimezoneHours = timezone;
  serverTimezoneKnown = true;
}

int64_t GameTime::DayStartSeconds(int64_t now_seconds, int32_t tz_hours) {
  return DayStart(now_seconds, static_cast<int64_t>(tz_hours) * 3600);
}

double GameTime::CurrentDaySeconds() {
  const auto now = static_cast<int64_t>(std::floor(CurrentLocalSeconds()));
  if (serverTimezoneKnown) return static_cast<double>(DayStartSeconds(now, serverTimezoneHours));
  // The device's own midnight, with its offset of today (daylight saving included).
  return static_cast<double>(DayStart(now, DeviceOffsetSeconds(static_cast<std::time_t>(now))));
}

double GameTime::CurrentLocalSeconds() { return engine::WallClock::Now(); }

double GameTime::CurrentSecondsSinceEpoch() { return CurrentLocalSeconds() + currentDeltaSeconds; }

void GameTime::SetLocalClock(std::function<double()> clock) { engine::WallClock::Set(std::move(clock)); }

void GameTime::ResetForTests() {
  engine::WallClock::Set(nullptr);
  currentDeltaSeconds = 0;
  timezoneDeltaHours = 0;
  serverTimezoneHours = 0;
  serverTimezoneKnown = false;
}
