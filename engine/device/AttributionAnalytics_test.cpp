// The attribution-analytics seam: the current service, the recorder and the desktop default.
#include "engine/device/AttributionAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/DesktopAttributionAnalytics.h"
#include "engine/device/RecordingAttributionAnalytics.h"

namespace engine {
namespace {

// Stands in for a key read from configuration.
const std::string kTestDevKey = "test-dev-key";

// Drives the service only through the abstract interface and reads the results back from the
// recorder, which shows that current() leads to the object passed to SetCurrent().
TEST(AttributionAnalyticsTest, TheRecorderKeepsSetUpAndEventsThroughCurrent) {
  auto recorder = std::make_shared<RecordingAttributionAnalytics>();
  auto previous = AttributionAnalytics::SetCurrent(recorder);
  // The first swap hands back what was in use before, here the desktop default.
  ASSERT_NE(dynamic_cast<DesktopAttributionAnalytics*>(previous.get()), nullptr);

  // Taken after the swap; a reference fetched earlier would still name the desktop service.
  AttributionAnalytics& sdk = AttributionAnalytics::current();
  sdk.SetDevKey(kTestDevKey);
  sdk.SetAppId("com.example.game");
  sdk.Start(kTestDevKey);
  sdk.TrackEvent("af_login", {});
  sdk.TrackEvent("af_revenue", {{"af_revenue", "4.99"}, {"af_currency", "USD"}});
  sdk.SetCustomerUserId("user-9");

  EXPECT_EQ(recorder->devKey(), kTestDevKey);
  EXPECT_EQ(recorder->appId(), "com.example.game");
  EXPECT_EQ(recorder->startKeys(), std::vector<std::string>{kTestDevKey});
  EXPECT_EQ(recorder->customerUserId(), "user-9");
  const std::vector<RecordingAttributionAnalytics::Event> expected = {
      {"af_login", {}}, {"af_revenue", {{"af_revenue", "4.99"}, {"af_currency", "USD"}}}};
  // Events compare in call order, while the values inside an event are a map, so their order in
  // the braces does not matter.
  EXPECT_EQ(recorder->events(), expected);

  // Puts the earlier service back for later tests and checks that the swap returns the recorder.
  EXPECT_EQ(AttributionAnalytics::SetCurrent(previous), recorder);
}

// Uses a local object, so the process-wide service stays untouched and started() can be called
// directly.
TEST(AttributionAnalyticsTest, TheDesktopServiceLogsAtDebugButNeverAKeyOrId) {
  DesktopAttributionAnalytics sdk;
  ScopedLogCapture capture;
  sdk.SetDevKey(kTestDevKey);
  sdk.SetAppId("com.example.game");
  sdk.Start(kTestDevKey);
  sdk.SetCustomerUserId("user-9");
  sdk.TrackEvent("af_revenue", {{"af_revenue", "4.99"}, {"af_currency", "USD"}});

  EXPECT_TRUE(sdk.started());
  // The values were passed with af_revenue first, but the map iterates in key order, so
  // af_currency is printed first.
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "attribution event af_revenue {af_currency=USD, af_revenue=4.99}"));
  // Checks every captured line for the key, the app id and the user id, so a leak from any of the
  // five calls fails the test and prints the offending line.
  for (const LogEntry& e : capture.entries()) {
    EXPECT_EQ(e.level, LogLevel::Debug) << e.text;
    EXPECT_EQ(e.text.find(kTestDevKey), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("com.example.game"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("user-9"), std::string::npos) << e.text;
  }
}

// An empty key must leave the service stopped and give exactly one warning.
TEST(AttributionAnalyticsTest, StartingWithoutAKeyIsRefusedWithAWarning) {
  DesktopAttributionAnalytics sdk;
  ScopedLogCapture capture;
  sdk.Start("");
  EXPECT_FALSE(sdk.started());
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace engine
