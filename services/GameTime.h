// A clock corrected to the game server's time.
//
//   GameTime::SetCurrentServerTime(1700000000, 500000, 8);   // the server says so
//   GameTime::CurrentSecondsSinceEpoch();                   // about 1700000000.5, and running
//   GameTime::CurrentDaySeconds();                          // when the server's day began
#pragma once

#include <cstdint>
#include <functional>

// Static, main thread only.
class GameTime {
 public:
  // The server's Unix time (whole seconds and microseconds) and its time-zone offset in hours.
  static void SetCurrentServerTime(int32_t secondsSinceEpoch, int32_t uSeconds, int32_t timezone);
  // Seconds since 1970-01-01 00:00:00 UTC by the device's clock.
  static double CurrentLocalSeconds();
  // The server-corrected Unix time: CurrentLocalSeconds() + currentDeltaSeconds.
  static double CurrentSecondsSinceEpoch();
  // The Unix time (device clock) at which the server's current day began: the last server
  // midnight at or before now. Before the server has told its zone, the device's midnight.
  static double CurrentDaySeconds();
  // The last midnight at or before now_seconds in a zone tz_hours east of UTC; 64-bit so 2038 is fine.
  static int64_t DayStartSeconds(int64_t now_seconds, int32_t tz_hours);

  // Replaces the device clock (seconds since 1970); an empty function restores the real one.
  // Tests drive time by hand with it.
  static void SetLocalClock(std::function<double()> clock);
  // Back to device time and the real clock.
  static void ResetForTests();

  // Server time minus local time, in seconds; 0 until the server has told its time.
  static double currentDeltaSeconds;
  // The server's time-zone offset minus the device's, in whole hours (-23 to 23); 0 until told.
  static int32_t timezoneDeltaHours;
  // The server's own time-zone offset in hours, once told.
  static int32_t serverTimezoneHours;
  static bool serverTimezoneKnown;
};
