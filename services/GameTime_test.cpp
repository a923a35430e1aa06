// Tests for the server-corrected clock and the server day start.
#include "services/GameTime.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

// 2026-12-26 10:00:00 UTC.
constexpr double kMorning = 1798279200;

// Fixes the two device inputs GameTime depends on, the time zone and the clock, so the expected
// values hold on any machine. The clock lambda reads m_now through this, so a test moves time by
// assigning m_now, and TearDown must remove the lambda before the fixture is gone.
class GameTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_had_tz = tz != nullptr;
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    if (m_had_tz) m_old_tz = tz;
    SetDeviceZone("<+01>-1");  // a device at +1 hour
    GameTime::SetLocalClock([this] { return m_now; });
  }
  void TearDown() override {
    if (m_had_tz) setenv("TZ", m_old_tz.c_str(), 1); else unsetenv("TZ");
    tzset();
    GameTime::ResetForTests();
  }
  static void SetDeviceZone(const char* zone) {
    setenv("TZ", zone, 1);
    // localtime_r need not look at TZ again by itself; tzset makes the new zone take effect.
    tzset();
  }

  double m_now = kMorning;
  bool m_had_tz = false;
  std::string m_old_tz;
};

TEST_F(GameTimeTest, ServerTimeRunsOnFromTheCall) {
  EXPECT_EQ(GameTime::CurrentSecondsSinceEpoch(), kMorning);
  GameTime::SetCurrentServerTime(1000, 500000, 8);
  EXPECT_DOUBLE_EQ(GameTime::CurrentSecondsSinceEpoch(), 1000.5);
  m_now += 2.25;
  EXPECT_DOUBLE_EQ(GameTime::CurrentSecondsSinceEpoch(), 1002.75);
  EXPECT_DOUBLE_EQ(GameTime::CurrentLocalSeconds(), kMorning + 2.25);
  EXPECT_EQ(GameTime::timezoneDeltaHours, 7);
  // Each call replaces the offset.
  GameTime::SetCurrentServerTime(static_cast<int32_t>(m_now), 0, 1);
  // The cast drops the quarter second of m_now, so the corrected clock runs 0.25 behind the
  // device's.
  EXPECT_NEAR(GameTime::CurrentSecondsSinceEpoch(), m_now, 0.5);
  EXPECT_EQ(GameTime::timezoneDeltaHours, 0);
}

TEST_F(GameTimeTest, ServerAtPlusEightDayBeganAtSixteenUtcTheDayBefore) {
  GameTime::SetCurrentServerTime(static_cast<int32_t>(kMorning), 0, 8);
  // 18:00 at the server on the 26th: its day began 2026-12-25 16:00 UTC.
  EXPECT_EQ(GameTime::CurrentDaySeconds(), 1798214400);
  m_now = 1798214400;  // exactly at server midnight the day starts now
  EXPECT_EQ(GameTime::CurrentDaySeconds(), 1798214400);
  // Half a second before server midnight floors to 1798214399, which still belongs to the previous
  // day.
  m_now = 1798214399.5;
  EXPECT_EQ(GameTime::CurrentDaySeconds(), 1798214400 - 86400);
}

TEST_F(GameTimeTest, DeviceMidnightUntilTheServerTellsItsZone) {
  // 11:00 at the device (+1): its day began 2026-12-25 23:00 UTC.
  EXPECT_EQ(GameTime::CurrentDaySeconds(), 1798239600);
}

TEST_F(GameTimeTest, ZoneDeltaKeepsWholeHoursOfTheSpan) {
  struct Case {
    const char* device;
    int32_t server;
    int32_t delta;
  };
  const Case cases[] = {
      {"<+01>-1", 8, 7},       {"<+01>-1", -5, -6},     {"<+0530>-5:30", 8, 2},
      {"<+0530>-5:30", 5, 0},  {"<-0330>3:30", 8, 11},  {"UTC0", 23, 23},
      {"<-12>12", 14, 2},      // 26 hours: a day is dropped
  };
  for (const auto& c : cases) {
    SetDeviceZone(c.device);
    GameTime::SetCurrentServerTime(1000, 0, c.server);
    // For the device at +5:30 and server 8 the span is 28800 - 19800 = 9000 seconds, 2.5 hours,
    // cut to 2. With server 5 it is -1800 seconds, which truncates to 0 and not to -1.
    EXPECT_EQ(GameTime::timezoneDeltaHours, c.delta) << c.device << " server " << c.server;
  }
}

TEST_F(GameTimeTest, DayStartInAnyZoneAndYear) {
  EXPECT_EQ(GameTime::DayStartSeconds(1798279200, 8), 1798214400);
  // 10:00 UTC is 06:00 at -4, so the day began six hours earlier, at 04:00 UTC.
  EXPECT_EQ(GameTime::DayStartSeconds(1798279200, -4), 1798257600);
  // -1 / 86400 is 0 with remainder -1, so the day count steps down to -1.
  EXPECT_EQ(GameTime::DayStartSeconds(-1, 0), -86400);
  // Past 2038.
  EXPECT_EQ(GameTime::DayStartSeconds(4102444800LL + 3600, 0), 4102444800LL);
}

}  // namespace
