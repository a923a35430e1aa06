// A clock corrected to the game server's time.
#include "services/GameTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

double GameTime::currentDeltaSeconds = 0;
int32_t GameTime::timezoneDeltaHours = 0;
int32_t GameTime::serverTimezoneHours = 0;
bool GameTime::serverTimezoneKnown = false;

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
  serverTimezoneHours = timezone;
  serverTimezoneKnown = true;
}

int64_t GameTime::DayStartSeconds(int64_t now_seconds, int32_t tz_hours) {
  const int64_t shift = static_cast<int64_t>(tz_hours) * 3600;
  const int64_t local = now_seconds + shift;
  // Floor division so times before 1970 still land on the earlier midnight.
  int64_t days = local / 86400;
  if (local % 86400 < 0) --days;
  return days * 86400 - shift;
}

double GameTime::CurrentDaySeconds() {
  const int32_t tz = serverTimezoneKnown ? serverTimezoneHours : DeviceTimezoneHours();
  const auto now = static_cast<int64_t>(std::floor(CurrentLocalSeconds()));
  return static_cast<double>(DayStartSeconds(now, tz));
}

double GameTime::CurrentLocalSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double GameTime::CurrentSecondsSinceEpoch() { return CurrentLocalSeconds() + currentDeltaSeconds; }
