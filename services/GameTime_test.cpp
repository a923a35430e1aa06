// Tests for the server-corrected clock and the server day start.
#include "services/GameTime.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

class GameTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_had_tz = tz != nullptr;
    if (m_had_tz) m_old_tz = tz;
    setenv("TZ", "<+01>-1", 1);  // a device at +1 hour
    tzset();
  }
  void TearDown() override {
    if (m_had_tz) setenv("TZ", m_old_tz.c_str(), 1); else unsetenv("TZ");
    tzset();
    GameTime::currentDeltaSeconds = 0;
    GameTime::timezoneDeltaHours = 0;
    GameTime::serverTimezoneKnown = false;
  }
  bool m_had_tz = false;
  std::string m_old_tz;
};

TEST_F(GameTimeTest, ServerTimeIsCorrectedWithMicroseconds) {
  GameTime::SetCurrentServerTime(1000, 500000, 8);
  const double now = GameTime::CurrentSecondsSinceEpoch();
  EXPECT_GE(now, 1000.5);
  EXPECT_LT(now, 1000.5 + 60.0);
  EXPECT_EQ(GameTime::timezoneDeltaHours, 7);
}

TEST_F(GameTimeTest, DayStartOfServerAtPlusEight) {
  // 2026-12-26 10:00 UTC is 18:00 at the server; its day began at 2026-12-25 16:00 UTC.
  EXPECT_EQ(GameTime::DayStartSeconds(1798279200, 8), 1798214400);
  // Exactly at server midnight the day starts now.
  EXPECT_EQ(GameTime::DayStartSeconds(1798214400, 8), 1798214400);
  EXPECT_EQ(GameTime::DayStartSeconds(1798214399, 8), 1798214400 - 86400);
  // West of UTC and before 1970.
  EXPECT_EQ(GameTime::DayStartSeconds(1798279200, -4), 1798257600);
  EXPECT_EQ(GameTime::DayStartSeconds(-1, 0), -86400);
  // Past 2038.
  EXPECT_EQ(GameTime::DayStartSeconds(4102444800LL + 3600, 0), 4102444800LL);
}

TEST_F(GameTimeTest, CurrentDaySecondsUsesServerZone) {
  GameTime::SetCurrentServerTime(1798279200, 0, 8);
  const double start = GameTime::CurrentDaySeconds();
  const double now = GameTime::CurrentLocalSeconds();
  EXPECT_LE(start, now);
  EXPECT_GT(start + 86400, now);
  // A server midnight: 16:00 UTC.
  EXPECT_EQ(static_cast<long long>(start) % 86400, 16 * 3600);
}

}  // namespace
