// Tests for the countdown text: its format, its ticks on the game clock and its end.
#include "services/CountDownTimer.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/lua/Lua.h"
#include "engine/ui/Text.h"
#include "services/GameTime.h"

namespace {

CountDownTimer* g_timer = nullptr;

class CountDownTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CountDownTimer::RegisterComponentType();
    GameTime::SetLocalClock([this] { return m_now; });
    auto* go = engine::GameObject::Create("Timer");
    m_text = go->AddComponent<engine::Text>();
    m_timer = go->AddComponent<CountDownTimer>();
    g_timer = m_timer;
    engine::lua::Module(m_state.lua())
        .Func("RestartPast", +[] {
          g_timer->SetCountDownTimer(1000, false, g_timer->callback, "", g_timer->updateCall);
        })
        .Func("Stop", +[] { g_timer->StopCountDownTimer(); });
    m_state.DoString(
        "ends, ticks = 0, 0\n"
        "function OnEnd() ends = ends + 1 end\n"
        "function OnTick() ticks = ticks + 1 end\n"
        "function OnEndRestart() ends = ends + 1 RestartPast() end\n"
        "function Count(name) return _G[name] end\n");
  }
  void TearDown() override {
    GameTime::ResetForTests();
    g_timer = nullptr;
  }

  int Count(const char* name) { return m_state.GetFunction("Count").Invoke<int>(std::string(name)); }
  // One second of game time and of the device clock.
  void Second() {
    m_now += 1;
    m_player.Step(1.0f);
  }
  void Start(int32_t end, bool show_hour, const char* on_end, std::string format = "") {
    m_timer->SetCountDownTimer(end, show_hour, m_state.GetFunction(on_end), std::move(format),
                               m_state.GetFunction("OnTick"));
  }

  double m_now = 1000000.5;
  engine::Player m_player;
  engine::lua::State m_state;
  engine::Text* m_text = nullptr;
  CountDownTimer* m_timer = nullptr;
};

TEST(CountDownTimerFormat, HoursMinutesSecondsAndTheOuterFormat) {
  struct Case {
    int64_t secs;
    bool show_hour;
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {3725, false, "", "01:02:05"},
      {65, false, "", "01:05"},
      {65, true, "", "00:01:05"},
      {65, false, "Ends {0}", "Ends 01:05"},
      {0, false, "", "00:00"},
      {3599, false, "", "59:59"},
      {360000, false, "", "100:00:00"},
      {5, false, "{1} {0} {x} {{0}} {", "{1} 00:05 {x} {00:05} {"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountDownTimer::FormatTime(c.secs, c.show_hour, c.format), c.text) << c.secs;
  }
}

TEST_F(CountDownTimerTest, TicksEverySecondAndEndsOnceAFullSecondIsPast) {
  Start(1000002, false, "OnEnd", "Ends {0}");
  EXPECT_EQ(m_text->text(), "Ends 00:01");
  EXPECT_EQ(Count("ticks"), 1);
  Second();
  EXPECT_EQ(m_text->text(), "Ends 00:00");
  Second();  // half a second past the end
  EXPECT_EQ(m_text->text(), "Ends 00:00");
  EXPECT_EQ(Count("ends"), 0);
  Second();
  EXPECT_EQ(Count("ends"), 1);
  EXPECT_EQ(Count("ticks"), 3);
  EXPECT_FALSE(m_timer->IsInvoking("UpdateCountDown"));
  Second();
  EXPECT_EQ(Count("ends"), 1);
}

TEST_F(CountDownTimerTest, ARestartFromItsOwnEndDoesNotEndTwice) {
  Start(1000001, false, "OnEndRestart");
  Second();
  Second();
  EXPECT_EQ(Count("ends"), 1);
  EXPECT_EQ(CountDownTimer::current, nullptr);
  Second();
  EXPECT_EQ(Count("ends"), 1);
}

TEST_F(CountDownTimerTest, StopAndRestartLeaveOneRepeatingUpdate) {
  Start(1003726, false, "OnEnd");
  EXPECT_EQ(m_text->text(), "01:02:05");
  Start(1000066, true, "OnEnd");  // restarts: still one tick a second
  EXPECT_EQ(m_text->text(), "00:01:05");
  Second();
  EXPECT_EQ(m_text->text(), "00:01:04");
  EXPECT_EQ(Count("ticks"), 3);
  m_state.DoString("Stop()");
  Second();
  EXPECT_EQ(m_text->text(), "00:01:04");
  EXPECT_EQ(Count("ticks"), 3);
  // An end already past: the end callback at once, no repeating update.
  Start(999000, false, "OnEnd");
  EXPECT_EQ(Count("ends"), 1);
  EXPECT_FALSE(m_timer->IsInvoking());
}

TEST_F(CountDownTimerTest, WithoutTextOrCallbacksItStillCounts) {
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<CountDownTimer>();
  bare->SetCountDownTimer(1000001, false, {}, "", {});
  EXPECT_TRUE(bare->IsInvoking("UpdateCountDown"));
  Second();
  Second();
  EXPECT_FALSE(bare->IsInvoking("UpdateCountDown"));
}

}  // namespace
