// The iOS SDK's results: log lines and script calls; the entry points do nothing.
#include "services/iOSEventHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/device/NativeMessages.h"
#include "services/PlatformTesting.h"

namespace {

using engine::LogLevel;

class IOSEventHandleTest : public SdkReceiverTest {};

TEST_F(IOSEventHandleTest, ResultsAreLoggedAndHandedToTheScripts) {
  AddScene("Login", R"({"objects": [{"name": "iOSEvents", "components": [{"type": "iOSEventHandle"}]}]})");
  ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
  Step();
  const std::vector<std::pair<const char*, const char*>> messages = {
      {"iOSOnInitSuccess", ""},          {"iOSOnInitFail", "17"},
      {"iOSOnLoginSuccess", ""},         {"iOSOnLoginFail", "cancelled"},
      {"iOSOnPaySuccess", ""},           {"iOSOnPayFail", "5"},
      {"iOSSetAccountId", "acc-1"},      {"iOSSetToken", "secret-token-xyz"},
      {"iOSOnInitSuccessWithLogin", ""}, {"iOSOnInitSuccessWithoutLogin", ""},
  };
  for (const auto& [method, text] : messages) engine::NativeMessages::Post("iOSEvents", method, text);
  Step();
  EXPECT_EQ(ScriptCalls(), "OnIOSInitSuccess,OnIOSInitFail(17),OnSdkLoginSuccess,OnSdkLoginFail(cancelled),OnPayFail(5)");
  EXPECT_EQ(m_log.Lines(LogLevel::Error),
            (std::vector<std::string>{"ios on init success", "iOS init fail 17", "ios on login success",
                                      "ios on login fail cancelled", "ios on pay fail 5"}));
  EXPECT_EQ(m_log.Lines(LogLevel::Info),
            (std::vector<std::string>{"ios on pay success", "ios login success set account id acc-1",
                                      "ios login success set token "}));
  EXPECT_TRUE(m_log.Lines(LogLevel::Warning).empty());
}

TEST_F(IOSEventHandleTest, EntryPointsAreEmpty) {
  iosHelper::Init();
  iosHelper::LoginTourist();
  iosHelper::LoginWX();
  iosHelper::LoginQQ();
  iosHelper::PayIAP("1", "g", "Gem", "t-1", "http://127.0.0.1/notify");
  iosHelper::PayWX("1", "g", "Gem", "t-1", "http://127.0.0.1/notify");
  iosHelper::PayAliPay("1", "g", "Gem", "t-1", "http://127.0.0.1/notify");
  EXPECT_FALSE(iosHelper::IsWXInstalled());
  EXPECT_FALSE(iosBridge::pk_ios_wx_installed());
  EXPECT_TRUE(m_activity->calls().empty());
  EXPECT_TRUE(m_log.entries().empty());
}

}  // namespace
