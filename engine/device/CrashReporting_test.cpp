// The crash-reporting seam: the current service, the recorder and the desktop default.
#include "engine/device/CrashReporting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/DesktopCrashReporting.h"
#include "engine/device/RecordingCrashReporting.h"

namespace engine {
namespace {

// Stands in for an id read from configuration.
const std::string kTestAppId = "test-app-id";

// Makes the calls through the abstract interface and reads them back from the recorder, so it
// covers both the swap and what the recorder keeps.
TEST(CrashReportingTest, TheRecorderKeepsSetUpUserAndLinesThroughCurrent) {
  auto recorder = std::make_shared<RecordingCrashReporting>();
  auto previous = CrashReporting::SetCurrent(recorder);
  ASSERT_NE(dynamic_cast<DesktopCrashReporting*>(previous.get()), nullptr);

  // Fetched after SetCurrent(), since a reference does not follow a later swap.
  CrashReporting& crash = CrashReporting::current();
  // Checked before Init() so that the later true result is known to come from that call.
  EXPECT_FALSE(crash.initialized());
  crash.Init(kTestAppId);
  crash.EnableExceptionHandler();
  crash.SetUserId("user-9");
  crash.AddLog(LogLevel::Error, "login failed");

  EXPECT_TRUE(crash.initialized());
  EXPECT_EQ(recorder->appId(), kTestAppId);
  EXPECT_TRUE(recorder->exceptionHandlerEnabled());
  EXPECT_EQ(recorder->userId(), "user-9");
  EXPECT_EQ(recorder->lines(), (std::vector<RecordingCrashReporting::Line>{{LogLevel::Error, "login failed"}}));

  // Restores the earlier service for the tests that follow and confirms that the recorder was the
  // one in use.
  EXPECT_EQ(CrashReporting::SetCurrent(previous), recorder);
}

// Works on a local object, leaving the process-wide service alone.
TEST(CrashReportingTest, TheDesktopServiceLogsAtDebugButNeverTheIds) {
  DesktopCrashReporting crash;
  ScopedLogCapture capture;
  crash.Init(kTestAppId);
  crash.EnableExceptionHandler();
  crash.SetUserId("user-9");
  crash.AddLog(LogLevel::Warning, "slow frame");

  EXPECT_TRUE(crash.initialized());
  EXPECT_FALSE(crash.pluginVersion().empty());
  // The warning level appears only as a word in the text; the line itself is still logged at
  // debug.
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "crash reporting log [warning] slow frame"));
  // Looks through all captured lines, so an id written by any of the calls is caught, and the
  // failing line is printed.
  for (const LogEntry& e : capture.entries()) {
    EXPECT_EQ(e.level, LogLevel::Debug) << e.text;
    EXPECT_EQ(e.text.find(kTestAppId), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("user-9"), std::string::npos) << e.text;
  }
}

// An empty id must leave the service uninitialised and produce a single warning.
TEST(CrashReportingTest, InitWithoutAnIdIsRefusedWithAWarning) {
  DesktopCrashReporting crash;
  ScopedLogCapture capture;
  crash.Init("");
  EXPECT_FALSE(crash.initialized());
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace engine
