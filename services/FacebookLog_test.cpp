// The social network's events, called from the scripts, as activity calls.
#include "services/FacebookLog.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/lua/Lua.h"
#include "services/FacebookLogWrap.h"
#include "services/PlatformTesting.h"

namespace {

using engine::ActivityCall;
using platform_testing::Method;

class FacebookLogTest : public PlatformTest {};

TEST_F(FacebookLogTest, ScriptCallsReachTheActivityInOrder) {
  engine::lua::State state;
  FacebookLogWrap::Register(engine::lua::Module(state.lua()));
  state.DoString(
      "FacebookLog.LogCompleteLogin() FacebookLog.LogCompleteRegistration()\n"
      "FacebookLog.LogCompleteTutorial() FacebookLog.LogCompletePurchase('u-1', 'goods-1', 4.99)");
  EXPECT_EQ(m_activity->calls(),
            (std::vector<ActivityCall>{Method("facebookLogCompleteLogin"),
                                       Method("facebookLogCompleteRegistration"),
                                       Method("facebookLogCompleteTutorial"),
                                       Method("facebookLogPurchase", {"u-1", "goods-1", 4.99})}));
  EXPECT_ANY_THROW(state.DoString("FacebookLog.LogCompletePurchase('u-1', 'goods-1')"));
}

}  // namespace
