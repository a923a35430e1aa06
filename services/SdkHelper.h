// The scripts' way to the SDK: login, payment and the login results.
//
//   SdkHelper::sdkLogin();                      // the SDK shows its login; the result comes later
//   SdkHelper::GetUid();                        // "1234" once androidEventHandle stored it
//   SdkHelper::Pay("goods-1", "role-9", info);  // "onPaySuccess" or "onPayFailed" comes later
//
// Main thread only. A failed login call is logged with kExceptionPrefix.
#pragma once

#include <string>

class SdkHelper {
 public:
  SdkHelper() = delete;

  static void sdkLogin();
  // GlobalData's access token (the spelling is the scripts').
  static std::string GetAccesToken();
  static std::string GetUid();
  static void Pay(const std::string& goodsId, const std::string& roleId, const std::string& orderInfo);
};
