// The makers' analytics events, called from the scripts, as activity calls.
#include "services/RadazBdcLog.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/lua/Lua.h"
#include "services/PlatformTesting.h"
#include "services/RadazBdcLogWrap.h"

namespace {

using engine::ActivityCall;
using engine::LogLevel;
using platform_testing::Method;

class RadazBdcLogTest : public PlatformTest {};

TEST_F(RadazBdcLogTest, ScriptCallsPassTheirTextsInOrder) {
  engine::lua::State state;
  RadazBdcLogWrap::Register(engine::lua::Module(state.lua()));
  m_activity->ThrowOn("radazBdcRoleCreate", engine::PlatformException("gone"));
  state.DoString(
      "RadazBdcLog.LogRoleCreate('r-1', 's-2', '0', 'name taken')\n"
      "RadazBdcLog.LogRoleLogin('r-1', 's-2', '1', '')\n"
      "RadazBdcLog.LogUserInfo('Ann', '3', '40', '120', '{\"gold\":5}')");
  EXPECT_EQ(m_activity->calls(),
            (std::vector<ActivityCall>{Method("radazBdcRoleCreate", {"r-1", "s-2", "0", "name taken"}),
                                       Method("radazBdcRoleLogin", {"r-1", "s-2", "1", ""}),
                                       Method("radazBdcUserInfo", {"Ann", "3", "40", "120", "{\"gold\":5}"})}));
  EXPECT_TRUE(m_log.Lines(LogLevel::Error).empty());  // the role-create failure is silent
}

}  // namespace
