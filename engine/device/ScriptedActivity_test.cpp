// The scripted activity: recorded calls, getter table, failures on demand.
#include "engine/device/ScriptedActivity.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/ActivityArg.h"
#include "engine/device/PlatformException.h"

namespace engine {
namespace {

using Kind = ActivityCall::Kind;

// Setup and inspection use the ScriptedActivity itself, while the calls go through a
// PlatformActivity reference, so each one passes through the interface that callers of a real
// activity would hold.
TEST(ScriptedActivityTest, RecordsEveryCallShapeWithKindsAndOrder) {
  ScriptedActivity activity;
  activity.SetGetter("getPackageName", "com.example.game");
  PlatformActivity& a = activity;
  a.Call("RadazSDKLogin");
  a.Call("RadazSDKPay", {"goods", "role", "order"});
  // The literal types matter here: 4.99 is a double and the next call's 3.0f and 60.5f are floats,
  // and the record must keep that difference.
  a.Call("facebookLogPurchase", {"user", "goods", 4.99});
  a.Call("SetMoviePlayStatusTrue", {3.0f, 60.5f});
  a.Call("radazBdcRoleCreate", {"r", "s", "state", "reason"});
  a.Call("radazBdcUserInfo", {"name", "vip", "level", "phy", "currency"});
  EXPECT_EQ(a.CallGetter("getPackageName"), "com.example.game");
  a.CallStatic("com.example.game.RadazBdcLog", "flush");

  // The second field is filled only for the static call, which names its class. A getter's record
  // holds no answer, just its name. Comparing whole vectors checks order, kinds and arguments at
  // once.
  const std::vector<ActivityCall> expected = {
      {Kind::Method, "", "RadazSDKLogin", {}},
      {Kind::Method, "", "RadazSDKPay", {"goods", "role", "order"}},
      {Kind::Method, "", "facebookLogPurchase", {"user", "goods", 4.99}},
      {Kind::Method, "", "SetMoviePlayStatusTrue", {3.0f, 60.5f}},
      {Kind::Method, "", "radazBdcRoleCreate", {"r", "s", "state", "reason"}},
      {Kind::Method, "", "radazBdcUserInfo", {"name", "vip", "level", "phy", "currency"}},
      {Kind::Getter, "", "getPackageName", {}},
      {Kind::Static, "com.example.game.RadazBdcLog", "flush", {}},
  };
  EXPECT_EQ(activity.calls(), expected);
  EXPECT_EQ(activity.CallsOf("RadazSDKPay").size(), 1u);

  // A price passed as a float is another call than one passed as a double.
  EXPECT_NE(ActivityArg(4.99), ActivityArg(4.99f));
  // Index 2 is facebookLogPurchase, whose third argument is the price; index 3 is
  // SetMoviePlayStatusTrue.
  EXPECT_EQ(activity.calls()[2].args[2].kind(), ActivityArg::Kind::Double);
  EXPECT_EQ(activity.calls()[3].args[0].kind(), ActivityArg::Kind::Float);

  activity.ClearCalls();
  EXPECT_TRUE(activity.calls().empty());
}

TEST(ScriptedActivityTest, GettersAnswerFromTheTableAndAMissingOneThrows) {
  ScriptedActivity activity;
  activity.SetGetter("getDeviceType", "Pixel 9");
  // An entry holding nullopt differs from no entry at all: the first is a getter that answers with
  // nothing, the second makes CallGetter throw, as getImei does below.
  activity.SetGetter("getSerial", std::nullopt);  // returns nothing
  PlatformActivity& a = activity;
  EXPECT_EQ(a.CallGetter("getDeviceType"), std::optional<std::string>("Pixel 9"));
  EXPECT_EQ(a.CallGetter("getSerial"), std::nullopt);
  try {
    a.CallGetter("getImei");
    // Reached only if nothing was thrown; without it a getter that quietly returned would pass the
    // test.
    FAIL() << "a getter the activity lacks must throw";
  } catch (const PlatformException& e) {
    EXPECT_NE(e.message().find("getImei"), std::string::npos);
    EXPECT_FALSE(e.source().empty());
  }
  // Two answered getters and the one that threw make three.
  EXPECT_EQ(activity.calls().size(), 3u);  // the failed call is recorded too
}

TEST(ScriptedActivityTest, ThrowOnCarriesMessageStackTraceAndSourceForEveryKindOfCall) {
  ScriptedActivity activity;
  activity.SetGetter("getBrand", "Acme");
  // The message, stack trace and source are all different texts, so a mix-up between the fields
  // would show.
  const PlatformException failure("activity crashed", "at Activity.run\nat Main.loop", "GameActivity");
  // One name for each kind of call: method, getter and static. getBrand also has an answer in the
  // getter table, so its failure must take precedence over that answer.
  for (const char* method : {"radazBdcRoleLogin", "getBrand", "flush"}) activity.ThrowOn(method, failure);
  PlatformActivity& a = activity;

  auto expect_failure = [&](auto&& call) {
    try {
      call();
      // ADD_FAILURE is not fatal, so the remaining kinds are still checked when one of them fails
      // to throw.
      ADD_FAILURE() << "expected a PlatformException";
    } catch (const PlatformException& e) {
      EXPECT_EQ(e.message(), "activity crashed");
      EXPECT_STREQ(e.what(), "activity crashed");
      EXPECT_EQ(e.stackTrace(), "at Activity.run\nat Main.loop");
      EXPECT_EQ(e.source(), "GameActivity");
    }
  };
  expect_failure([&] { a.Call("radazBdcRoleLogin", {"r", "s", "ok", ""}); });
  expect_failure([&] { a.CallGetter("getBrand"); });
  expect_failure([&] { a.CallStatic("com.example.Log", "flush"); });
  EXPECT_EQ(activity.calls().size(), 3u);

  // Lifting the failure leaves the getter table alone, so the answer set at the start comes back.
  activity.StopThrowing("getBrand");
  EXPECT_EQ(a.CallGetter("getBrand"), "Acme");
}

TEST(ScriptedActivityTest, HandlersStandInForThePlatformsAnswer) {
  ScriptedActivity activity;
  std::vector<std::string> seen;
  // The handler gets the recorded call with its arguments. It holds seen by reference, so seen
  // must outlive the calls made below.
  activity.OnCall("RadazSDKPay", [&](const ActivityCall& call) { seen.push_back(call.args.at(2).text()); });
  activity.OnCall("goGoogleStore", [](const ActivityCall&) { throw PlatformException("no store app"); });
  PlatformActivity& a = activity;
  a.Call("RadazSDKPay", {"g", "r", "order-1"});
  // An exception thrown by a handler reaches the caller of Call, and the call still counts in the
  // record.
  EXPECT_THROW(a.Call("goGoogleStore"), PlatformException);
  EXPECT_EQ(seen, std::vector<std::string>{"order-1"});
  EXPECT_EQ(activity.calls().size(), 2u);
}

TEST(ActivityArgTest, TextFormsForLogs) {
  EXPECT_EQ(ActivityArg("a\"b").ToString(), R"("a\"b")");
  EXPECT_EQ(ActivityArg(4.99).ToString(), "4.99");
  // The float prints in its own short form; widened to double first, 0.1f would show digits such
  // as 0.10000000149. The f suffix tells it from a double in a log.
  EXPECT_EQ(ActivityArg(0.1f).ToString(), "0.1f");
  EXPECT_EQ(DescribeActivityCall("pay", {"g", 2.5, 3.0f}), R"(pay("g", 2.5, 3f))");
}

}  // namespace
}  // namespace engine
