// The scripts' SDK library: login and payment calls, the stored login results.
#include "services/SdkHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "services/GlobalData.h"
#include "services/JavaInterface.h"
#include "services/PlatformTesting.h"
#include "services/RadazSDKAndroidApi.h"
#include "services/SdkHelperWrap.h"

namespace {

using engine::ActivityCall;
using platform_testing::Method;

// Each test gets its own Lua state with the SdkHelper library in it, on top of the base fixture's
// recorded activity and log.
class SdkHelperTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    SdkHelperWrap::Register(engine::lua::Module(m_state.lua()));
  }
  void TearDown() override {
    // GlobalData outlives the test, so the login values are cleared for whichever test runs next.
    GlobalData::Instance().uid.clear();
    GlobalData::Instance().AccessToken.clear();
    PlatformTest::TearDown();
  }
  engine::lua::State m_state;
};

TEST_F(SdkHelperTest, ScriptsLogInPayAndReadTheLoginResults) {
  GlobalData::Instance().uid = "u-1";
  GlobalData::Instance().AccessToken = "tok-1";
  m_state.DoString("SdkHelper.sdkLogin() SdkHelper.Pay('goods-1', 'role-9', '{\"n\":2}')");
  // GoStore is not among the library's functions, so it is called from C++.
  RadazSDKAndroidApi::GoStore();
  // Comparing the whole list checks the order, the arguments and that no other call was made. The
  // order info arrives as the same text the script passed.
  EXPECT_EQ(m_activity->calls(),
            (std::vector<ActivityCall>{Method("RadazSDKLogin"), Method("RadazSDKPay", {"goods-1", "role-9", "{\"n\":2}"}),
                                       Method("goGoogleStore")}));
  using engine::lua::testing::Eval;
  EXPECT_EQ(Eval<std::string>(m_state, "SdkHelper.GetUid()"), "u-1");
  EXPECT_EQ(Eval<std::string>(m_state, "SdkHelper.GetAccesToken()"), "tok-1");
  // Missing arguments raise an error and are not filled with empty strings.
  EXPECT_ANY_THROW(m_state.DoString("SdkHelper.Pay('goods-1')"));
}

TEST_F(SdkHelperTest, AFailedLoginCallIsLoggedAndTheScriptGoesOn) {
  m_activity->ThrowOn("RadazSDKLogin", engine::PlatformException("no SDK"));
  // The variable after is set only if sdkLogin returns without raising a script error.
  m_state.DoString("SdkHelper.sdkLogin() after = true");
  EXPECT_TRUE(engine::lua::testing::Eval<bool>(m_state, "after"));
  EXPECT_EQ(m_log.Lines(engine::LogLevel::Error),
            std::vector<std::string>{std::string(JavaInterface::kCallFailedPrefix) + "no SDK"});
}

}  // namespace
