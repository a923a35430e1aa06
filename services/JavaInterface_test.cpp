// Activity calls by name: what goes out, and how each call reports a failure.
#include "services/JavaInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/PlatformTesting.h"

namespace {

using engine::ActivityCall;
using engine::LogLevel;
using engine::PlatformException;
using platform_testing::Method;

// The base fixture supplies m_activity, which records calls and can be told to fail, and m_log,
// which captures what is logged.
class JavaInterfaceTest : public PlatformTest {};

// One row: a label for failure traces, the wrapper call to run, and the single activity call it
// must produce.
struct CallCase {
  const char* name;
  std::function<void()> call;
  ActivityCall expected;
};

// Both table-driven tests below walk these rows, so a new wrapper added here is checked for its
// arguments and for its failure report. The getter wrapper is absent because it returns a value
// and has a test of its own.
std::vector<CallCase> AllCalls() {
  return {
      {"JavaMethodCall", [] { JavaInterface::JavaMethodCall("RadazSDKLogin"); }, Method("RadazSDKLogin")},
      {"SDKPay", [] { JavaInterface::JavaMethodCallSDKPay("g-1", "r-2", "{\"n\":1}"); },
       Method("RadazSDKPay", {"g-1", "r-2", "{\"n\":1}"})},
      {"FacebookPurchase", [] { JavaInterface::JavaMethodCallFacebookPurchase("g-1", "r-2", 4.99); },
       Method("facebookLogPurchase", {"g-1", "r-2", 4.99})},
      {"MovieTrue", [] { JavaInterface::JavaMethodCallSetMoviePlayStatusTrue(3.5f, 60.0f); },
       Method("SetMoviePlayStatusTrue", {3.5f, 60.0f})},
      {"MovieFalse", [] { JavaInterface::JavaMethodCallSetMoviePlayStatusFalse(); },
       Method("SetMoviePlayStatusFalse")},
      {"GoStore", [] { JavaInterface::JavaMethodCallGoStore(); }, Method("goGoogleStore")},
      {"RoleCreate", [] { JavaInterface::RadazBdcMethodCallRoleCreate("r", "s", "1", "why"); },
       Method("radazBdcRoleCreate", {"r", "s", "1", "why"})},
      {"RoleLogin", [] { JavaInterface::RadazBdcMethodCallRoleLogin("r", "s", "0", "why"); },
       Method("radazBdcRoleLogin", {"r", "s", "0", "why"})},
      {"UserInfo", [] { JavaInterface::RadazBdcMethodCallUserInfo("Ann", "3", "40", "120", "{}"); },
       Method("radazBdcUserInfo", {"Ann", "3", "40", "120", "{}"})},
      {"Static", [] { JavaInterface::RadazBdcMethodCall("flush"); },
       {ActivityCall::Kind::Static, JavaInterface::kRadazBdcClass, "flush", {}}},
  };
}

TEST_F(JavaInterfaceTest, EveryCallGoesOutByNameWithItsArgumentsInOrder) {
  for (const CallCase& c : AllCalls()) {
    SCOPED_TRACE(c.name);
    // Clearing first means the comparison below covers this row alone, and it fails if the wrapper
    // makes no call or more than one.
    m_activity->ClearCalls();
    c.call();
    EXPECT_EQ(m_activity->calls(), std::vector<ActivityCall>{c.expected});
  }
  // Checked once after the loop: no successful call in the table may log at any level.
  EXPECT_TRUE(m_log.entries().empty());
}

TEST_F(JavaInterfaceTest, EveryFailureIsCaughtAndReportedAsItsCallSays) {
  // The trace has two frames, which shows that a multi-line trace stays one entry in the four-line
  // report.
  const PlatformException failure("no such method", "at Activity.call\nat Bridge.run", "GameActivity");
  const std::vector<std::string> four_lines = {"===================:", "no such method",
                                               "at Activity.call\nat Bridge.run", "GameActivity"};
  for (const CallCase& c : AllCalls()) {
    SCOPED_TRACE(c.name);
    // The failure is tied to the method name and stays set for later rows, which does no harm as
    // each row uses a different name.
    m_activity->ThrowOn(c.expected.method, failure);
    m_log.Clear();
    EXPECT_NO_THROW(c.call());
    // Left empty for the silent wrappers; only the three method names tested below are expected to
    // log.
    std::vector<std::string> expected;
    if (c.expected.method == "RadazSDKLogin") {
      expected = {std::string(JavaInterface::kCallFailedPrefix) + "no such method\nat Activity.call\nat Bridge.run"};
    } else if (c.expected.method == "radazBdcRoleLogin" || c.expected.method == "radazBdcUserInfo") {
      expected = four_lines;
    }
    EXPECT_EQ(m_log.Lines(LogLevel::Error), expected);
    // The line above sees error entries only. Comparing the total count as well catches an extra
    // entry at another level.
    EXPECT_EQ(m_log.entries().size(), expected.size());
  }
}

TEST_F(JavaInterfaceTest, FailuresOtherThanThePlatformsAreCaughtToo) {
  // The two kinds of throw reach different handlers: runtime_error lands in the std::exception
  // one, while the int 7 can only be caught by a catch-all.
  m_activity->OnCall("RadazSDKLogin", [](const ActivityCall&) { throw std::runtime_error("crash"); });
  m_activity->OnCall("RadazSDKPay", [](const ActivityCall&) { throw 7; });
  m_activity->OnCall("radazBdcRoleLogin", [](const ActivityCall&) { throw std::runtime_error("crash"); });
  EXPECT_NO_THROW(JavaInterface::JavaMethodCall("RadazSDKLogin"));
  EXPECT_NO_THROW(JavaInterface::JavaMethodCallSDKPay("g", "r", "o"));
  EXPECT_NO_THROW(JavaInterface::RadazBdcMethodCallRoleLogin("r", "s", "1", ""));
  // Five entries in call order: one from JavaMethodCall, none from the silent payment call, then
  // four from the role login, whose last two are empty because a runtime_error has no trace or
  // source.
  EXPECT_EQ(m_log.Lines(LogLevel::Error),
            (std::vector<std::string>{std::string(JavaInterface::kCallFailedPrefix) + "crash",
                                      "===================:", "crash", "", ""}));
}

TEST_F(JavaInterfaceTest, GettersGiveTheirTextOrEmptyAndLogNothing) {
  // The getters cover a text, no value, an empty text and a throw; a fifth name used below is
  // never set up.
  m_activity->SetGetter("getBrand", "Acme");
  m_activity->SetGetter("getSerial", std::nullopt);
  m_activity->SetGetter("getImei", "");
  m_activity->ThrowOn("getOperator", PlatformException("SecurityException", "at x", "Activity"));
  EXPECT_EQ(JavaInterface::JavaMethodCallDevice("getBrand"), "Acme");
  EXPECT_EQ(JavaInterface::JavaMethodCallDevice("getSerial"), "");    // returns nothing
  EXPECT_EQ(JavaInterface::JavaMethodCallDevice("getImei"), "");
  EXPECT_EQ(JavaInterface::JavaMethodCallDevice("getOperator"), "");  // throws
  EXPECT_EQ(JavaInterface::JavaMethodCallDevice("getNoSuch"), "");    // does not exist
  EXPECT_TRUE(m_log.entries().empty());
  // The attempt is recorded even for a getter that does not exist, as a Getter call without
  // arguments.
  EXPECT_EQ(m_activity->calls().back(),
            (ActivityCall{ActivityCall::Kind::Getter, "", "getNoSuch", {}}));
}

}  // namespace
