// Attribution events, sent to the attribution-analytics SDK.
//
//   AppsflyerLog::LogCompleteLogin();     // event "af_login", no values
//   AppsflyerLog::LogRevenue("4.99");     // "af_revenue" {af_revenue: "4.99", af_currency: "USD"}
//
// The SDK in use is engine::AttributionAnalytics::current(); it reports nothing back.
// Main thread only.
#pragma once

#include <string>

class AppsflyerLog {
 public:
  AppsflyerLog() = delete;

  static void LogCompleteLogin();
  static void LogCompleteRegistration();
  static void LogCompleteTutorial();
  // The price text goes on unchanged; the currency is always "USD".
  static void LogRevenue(const std::string& price);
  static void LogCommonDefEvent(const std::string& evnetName);
};
