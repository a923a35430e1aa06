// Tests of the GameTime script library through a script state.
#include "services/GameTimeWrap.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "engine/lua/Lua.h"
#include "services/GameTime.h"

namespace {

// Drives the GameTime library from a script state while C++ controls the clock. The fixture pins
// the device zone to UTC+1, makes m_now the device clock, registers the library and defines a
// script Eval that returns an expression's value as text. TearDown restores the zone and the
// clock, because both are process-wide.
class GameTimeWrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_had_tz = tz != nullptr;
    if (m_had_tz) m_old_tz = tz;
    setenv("TZ", "<+01>-1", 1);
    tzset();
    GameTime::SetLocalClock([this] { return m_now; });
    GameTimeWrap::Register(engine::lua::Module(m_state.lua()));
    m_state.DoString("function Eval(text) return tostring(load('return ' .. text)()) end\n");
  }
  void TearDown() override {
    if (m_had_tz) setenv("TZ", m_old_tz.c_str(), 1); else unsetenv("TZ");
    tzset();
    GameTime::ResetForTests();
  }
  std::string Eval(const std::string& text) { return m_state.GetFunction("Eval").Invoke<std::string>(text); }

  double m_now = 1798279200;  // 2026-12-26 10:00:00 UTC
  bool m_had_tz = false;
  std::string m_old_tz;
  engine::lua::State m_state;
};

TEST_F(GameTimeWrapTest, ScriptsSetAndReadTheServerClock) {
  EXPECT_EQ(Eval("GameTime.CurrentLocalSeconds()"), "1798279200");
  m_state.DoString("GameTime.SetCurrentServerTime(1000, 500000, 8)");
  m_now += 1;
  EXPECT_EQ(Eval("GameTime.CurrentSecondsSinceEpoch()"), "1001.5");
  EXPECT_EQ(GameTime::timezoneDeltaHours, 7);
  // The day start follows the device clock, not the corrected one: 10:00:01 UTC is 18:00:01 at +8,
  // so the day began 64801 seconds earlier.
  EXPECT_EQ(Eval("GameTime.CurrentDaySeconds()"), "1798214400");
  EXPECT_ANY_THROW(m_state.DoString("GameTime.SetCurrentServerTime('soon')"));
}

}  // namespace
