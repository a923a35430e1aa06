// Android login and payment results: what is stored, what the scripts hear, which reports
// reach the version servers.
#include "services/androidEventHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/device/NativeMessages.h"
#include "services/PlatformTesting.h"

namespace {

using engine::LogLevel;
using engine::NativeMessages;
using Keys = std::vector<std::string>;

class AndroidEventHandleTest : public SdkReceiverTest {
 protected:
  void SetUp() override {
    SdkReceiverTest::SetUp();
    AddScene("Login", R"({"objects": [{"name": "SdkEvents", "components": [{"type": "androidEventHandle"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
  }
  void Send(const std::string& method, const std::string& text = {}) {
    NativeMessages::Post("SdkEvents", method, text);
    Step();
  }
  bool StepUntilKeys(const Keys& keys) {
    return StepUntil([&] { return ReportKeys().size() >= keys.size(); }) && ReportKeys() == keys;
  }
};

TEST_F(AndroidEventHandleTest, FirstUpdatePostsEnterLoginWithTheDeviceFacts) {
  ASSERT_TRUE(StepUntilKeys({"EnterLogin"}));
  const std::map<std::string, std::string> expected = {
      {"equipId", "00112233445566778899aabbccddeeff"}, {"version", "12"}, {"key", "EnterLogin"}, {"value", ""}};
  EXPECT_EQ(Reports()[0].form, expected);
  EXPECT_EQ(Reports()[0].server, "s1");
}

TEST_F(AndroidEventHandleTest, LoginSuccessStoresTheAccountCallsTheScriptsAndReportsOnce) {
  ASSERT_TRUE(StepUntilKeys({"EnterLogin"}));
  Send("onLoginSuccess", R"({"data": {"uid": 12345, "token": "tok-1"}})");
  EXPECT_EQ(GlobalData::Instance().uid, "12345");
  EXPECT_EQ(GlobalData::Instance().AccessToken, "tok-1");
  EXPECT_EQ(ScriptCalls(), "OnSdkLoginSuccess");
  // Numbers keep their exact text, even past what a double holds.
  Send("onLoginSuccess", R"({"data": {"uid": 123456789012345678901234, "token": 18446744073709551615}})");
  EXPECT_EQ(GlobalData::Instance().uid, "123456789012345678901234");
  EXPECT_EQ(GlobalData::Instance().AccessToken, "18446744073709551615");
  ASSERT_TRUE(StepUntilKeys({"EnterLogin", "sdkLoginSuccess"}));
  Send("onLoginCancel");  // reports run side by side: the cancel shows nothing else came
  ASSERT_TRUE(StepUntilKeys({"EnterLogin", "sdkLoginSuccess", "sdkLoginCancel"}));
  for (const engine::LogEntry& entry : m_log.entries()) EXPECT_EQ(entry.text.find("tok-1"), std::string::npos);
}

TEST_F(AndroidEventHandleTest, FailThenSuccessPostsOnlyTheFailureAndLogsInAgain) {
  ASSERT_TRUE(StepUntilKeys({"EnterLogin"}));
  Send("onLoginFail", "network down");
  EXPECT_EQ(m_activity->CallsOf("RadazSDKLogin").size(), 1u);
  ASSERT_TRUE(StepUntilKeys({"EnterLogin", "sdkLoginFail=network down"}));
  Send("onLoginSuccess", R"({"data": {"uid": "u-7", "token": "t"}})");
  Send("onLoginFail", "again");
  EXPECT_EQ(m_activity->CallsOf("RadazSDKLogin").size(), 2u);
  Send("onLoginCancel");
  Send("onLoginCancel");
  ASSERT_TRUE(StepUntilKeys({"EnterLogin", "sdkLoginFail=network down", "sdkLoginCancel", "sdkLoginCancel"}));
  EXPECT_EQ(ScriptCalls(), "OnSdkLoginSuccess");
}

TEST_F(AndroidEventHandleTest, BadPayloadsAreRefusedBeforeAnythingIsStoredOrCalled) {
  ASSERT_TRUE(StepUntilKeys({"EnterLogin"}));
  struct Case {
    const char* method;
    const char* payload;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"onLoginSuccess", "secret-token-xyz", "login payload is not JSON (parse error 101 at byte 1)"},
      {"onLoginSuccess", R"({"data": {"uid": "u", "token": "secret-token-xyz")",
       "login payload is not JSON (parse error 101 at byte 50)"},
      {"onLoginSuccess", R"({"uid": "u", "token": "secret-token-xyz"})", "login payload has no object \"data\""},
      {"onLoginSuccess", R"(["data"])", "login payload has no object \"data\""},
      {"onLoginSuccess", R"({"data": {"uid": "u"}})", "login payload lacks \"data\".\"token\""},
      {"onLoginSuccess", R"({"data": {"uid": null, "token": "secret-token-xyz"}})",
       "login payload's \"data\".\"uid\" is neither a text nor a number"},
      {"onPaySuccess", R"({"data": {}})", "payment payload lacks \"data\".\"order_id\""},
      {"onPaySuccess", "not json at all", "payment payload is not JSON (parse error 101 at byte 2)"},
      // Out of a double's range: refused like bad syntax, the number's text not echoed.
      {"onLoginSuccess", R"({"data": {"uid": "u", "token": 7e999}})", "login payload cannot be read (error 406)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    m_log.Clear();
    Send(c.method, c.payload);
    const std::vector<std::string> errors = m_log.Lines(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(c.error), std::string::npos) << errors.back();
    EXPECT_EQ(errors.size(), std::string(c.method) == "onPaySuccess" ? 2u : 1u);
    for (const engine::LogEntry& entry : m_log.entries())
      for (const char* secret : {"secret-token-xyz", "7e999"})
        EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
  }
  EXPECT_EQ(GlobalData::Instance().uid, "old-uid");
  EXPECT_EQ(GlobalData::Instance().AccessToken, "old-token");
  EXPECT_EQ(ScriptCalls(), "");
  Send("onLoginCancel");
  ASSERT_TRUE(StepUntilKeys({"EnterLogin", "sdkLoginCancel"}));
}

TEST_F(AndroidEventHandleTest, PaymentResultsReachTheScripts) {
  Send("onPaySuccess", R"({"data": {"order_id": 9007199254740993}})");
  Send("onPayFailed", "whatever");
  EXPECT_EQ(ScriptCalls(), "OnSdkPaySuccess(9007199254740993),OnSdkPayFailed");
  EXPECT_EQ(m_log.Lines(LogLevel::Error), (std::vector<std::string>{"onPaySuccess", "onPayFailed"}));
}

TEST_F(AndroidEventHandleTest, AReportStopsAtTheFirstServerThatAnswersWithAnError) {
  SetServers({"s1", "s2", "s3"});
  FailOn("s2");
  ASSERT_TRUE(StepUntil([&] { return m_log.Contains(LogLevel::Warning, "report EnterLogin stopped at"); }));
  Step(3);
  std::vector<std::string> servers;
  for (const ReceivedReport& r : Reports()) servers.push_back(r.server);
  EXPECT_EQ(servers, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "/s2/cstate: status 500"));
}

TEST_F(AndroidEventHandleTest, AReportGoesToEveryServerInOrder) {
  SetServers({"s1", "s2", "s3"});
  ASSERT_TRUE(StepUntil([&] { return Reports().size() == 3; }));
  std::vector<std::string> servers;
  for (const ReceivedReport& r : Reports()) servers.push_back(r.server);
  EXPECT_EQ(servers, (std::vector<std::string>{"s1", "s2", "s3"}));
}

}  // namespace
