// The desktop activity and the process-wide current activity.
#include "engine/device/DesktopActivity.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/device/ScriptedActivity.h"

namespace engine {
namespace {

// Checks the desktop activity through its base class, reading its effects from the answers and the
// captured log, then checks how the process-wide activity is swapped and restored. The second test
// changes shared state, so it has to put the earlier activity back.
TEST(DesktopActivityTest, GettersAnswerFromConfigurationOrEmptyAndCallsAreDebugLines) {
  DesktopActivity activity(DesktopActivity::Getters{{"getPackageName", "com.example.game"}});
  activity.SetGetter("getDeviceType", "Workstation");
  // The overrides are protected in DesktopActivity; the calls reach them through the base's public
  // functions.
  PlatformActivity& a = activity;
  ScopedLogCapture capture;
  EXPECT_EQ(a.CallGetter("getPackageName"), "com.example.game");
  EXPECT_EQ(a.CallGetter("getDeviceType"), "Workstation");
  EXPECT_EQ(a.CallGetter("getImei"), "");
  EXPECT_NO_THROW(a.Call("RadazSDKPay", {"goods", "role", "order"}));
  EXPECT_NO_THROW(a.CallStatic("com.example.game.RadazBdcLog", "flush"));

  // Text arguments are logged in quotes; a call without arguments, as in the next check, ends in
  // bare parentheses.
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, R"(activity call RadazSDKPay("goods", "role", "order"))"));
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "activity static call com.example.game.RadazBdcLog.flush()"));
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "activity getter getImei"));
  for (const LogEntry& e : capture.entries()) EXPECT_EQ(e.level, LogLevel::Debug) << e.text;
}

TEST(DesktopActivityTest, CurrentIsTheDesktopDefaultUntilSetAndSetReturnsTheOldOne) {
  EXPECT_NE(dynamic_cast<DesktopActivity*>(&PlatformActivity::current()), nullptr);
  auto scripted = std::make_shared<ScriptedActivity>();
  std::shared_ptr<PlatformActivity> previous = PlatformActivity::SetCurrent(scripted);
  PlatformActivity::current().Call("RadazSDKLogin");
  // The call made through current() reached the scripted object, so the swap took effect at once.
  EXPECT_EQ(scripted->calls().size(), 1u);

  EXPECT_EQ(PlatformActivity::SetCurrent(nullptr), scripted);  // nullptr: a fresh desktop one
  EXPECT_NE(dynamic_cast<DesktopActivity*>(&PlatformActivity::current()), nullptr);
  PlatformActivity::SetCurrent(previous);
  // Compares addresses, because a type check would also pass for the fresh desktop activity that
  // the nullptr swap created.
  EXPECT_EQ(&PlatformActivity::current(), previous.get());
}

}  // namespace
}  // namespace engine
