// Calls into the platform activity by method name; every failure is caught here.
//
//   JavaInterface::JavaMethodCall("RadazSDKLogin");           // a failure: one error line
//   JavaInterface::JavaMethodCallDevice("getPackageName");    // "com.example.game", or ""
//   JavaInterface::JavaMethodCallSDKPay("goods-1", "role-9", "{...}");   // silent on failure
//   JavaInterface::RadazBdcMethodCallRoleLogin("r", "s", "1", "");       // four lines on failure
//
// Callers always go on: nothing here throws. The activity in use is
// engine::PlatformActivity::current(). Main thread only.
#pragma once

#include <string>

class JavaInterface {
 public:
  // The start of the error line of a failed JavaMethodCall; the failure's text follows.
  static constexpr const char* kCallFailedPrefix = "JavaInterface call failed: ";
  // The analytics-log class of the application, for RadazBdcMethodCall.
  static constexpr const char* kRadazBdcClass = "RadazBdcLog";

  JavaInterface() = delete;

  // The named instance method, no arguments; a failure is logged as an error.
  static void JavaMethodCall(const std::string& name);
  // The named getter's text; "" when it fails or returns nothing. Logs nothing.
  static std::string JavaMethodCallDevice(const std::string& name);
  // "RadazSDKPay" with three texts.
  static void JavaMethodCallSDKPay(const std::string& goodsId, const std::string& roleId,
                                   const std::string& orderInfo);
  // "facebookLogPurchase" with text, text, double.
  static void JavaMethodCallFacebookPurchase(const std::string& goodsId, const std::string& roleId,
                                             double price);
  // "SetMoviePlayStatusTrue" with two floats (seconds until skippable, until time-out).
  static void JavaMethodCallSetMoviePlayStatusTrue(float skipSec, float timeoutSec);
  static void JavaMethodCallSetMoviePlayStatusFalse();
  // "goGoogleStore": the game's page in the store app.
  static void JavaMethodCallGoStore();
  // "radazBdcRoleCreate"; silent on failure.
  static void RadazBdcMethodCallRoleCreate(const std::string& role_id, const std::string& server_id,
                                           const std::string& create_role_state,
                                           const std::string& create_fail_reason);
  // "radazBdcRoleLogin"; a failure logs "===================:", its message, stack trace, source.
  static void RadazBdcMethodCallRoleLogin(const std::string& role_id, const std::string& server_id,
                                          const std::string& role_login_state,
                                          const std::string& role_login_reason);
  // "radazBdcUserInfo"; failures logged as RadazBdcMethodCallRoleLogin's.
  static void RadazBdcMethodCallUserInfo(const std::string& role_name, const std::string& vip_level,
                                         const std::string& role_level,
                                         const std::string& phy_balance,
                                         const std::string& currency_info);
  // A static method of the analytics-log class, no arguments; silent on failure.
  static void RadazBdcMethodCall(const std::string& name);
};
