// The social network's app events, sent through the activity.
//
//   FacebookLog::LogCompleteLogin();                          // "facebookLogCompleteLogin"
//   FacebookLog::LogCompletePurchase("u-1", "goods-1", 4.99); // "facebookLogPurchase"
//
// Failures are JavaInterface's to report. Main thread only.
#pragma once

#include <string>

class FacebookLog {
 public:
  FacebookLog() = delete;

  static void LogCompleteLogin();
  static void LogCompleteRegistration();
  static void LogCompleteTutorial();
  static void LogCompletePurchase(const std::string& userId, const std::string& goodsId, double price);
};
