// The makers' login and payment SDK on the activity, by the names it answers to.
//
//   RadazSDKAndroidApi::Login();                              // "RadazSDKLogin"
//   RadazSDKAndroidApi::Purchase("goods-1", "role-9", info);  // "RadazSDKPay"
//   RadazSDKAndroidApi::GoStore();                            // "goGoogleStore"
//
// Results come back later as messages to androidEventHandle. Main thread only.
#pragma once

#include <string>

class RadazSDKAndroidApi {
 public:
  RadazSDKAndroidApi() = delete;

  static void Login();
  static void Purchase(const std::string& goodsId, const std::string& roleId,
                       const std::string& orderInfo);
  // The game's page in the store app.
  static void GoStore();
};
