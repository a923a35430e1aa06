// Attribution events, called from the scripts, as the SDK receives them.
#include "services/AppsflyerLog.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/lua/Lua.h"
#include "services/AppsflyerLogWrap.h"
#include "services/PlatformTesting.h"

namespace {

using Event = engine::RecordingAttributionAnalytics::Event;

// Calls the bound functions from a script and compares what the recording SDK received, so the
// binding, event names and values are checked together.
class AppsflyerLogTest : public PlatformTest {};

TEST_F(AppsflyerLogTest, ScriptCallsSendTheirEvents) {
  engine::lua::State state;
  AppsflyerLogWrap::Register(engine::lua::Module(state.lua()));
  state.DoString(
      "AppsflyerLog.LogCompleteLogin() AppsflyerLog.LogCompleteRegistration()\n"
      "AppsflyerLog.LogCompleteTutorial() AppsflyerLog.LogRevenue('4.99')\n"
      "AppsflyerLog.LogCommonDefEvent('af_level_10')");
  // The whole list is compared, so a missing, extra or reordered event fails. LogCompleteLogin
  // must send an empty value list.
  EXPECT_EQ(m_sdk->events(),
            (std::vector<Event>{{"af_login", {}},
                                {"af_complete_registration", {}},
                                {"af_tutorial_completion", {}},
                                {"af_revenue", {{"af_revenue", "4.99"}, {"af_currency", "USD"}}},
                                {"af_level_10", {}}}));
  // Attribution events must go to the SDK alone and cause no platform activity calls.
  EXPECT_TRUE(m_activity->calls().empty());
}

}  // namespace
