// The SDK's login and payment for the scripts.
#include "services/SdkHelper.h"

#include <exception>

#include "engine/core/Log.h"
#include "scripting/ExceptionPrefix.h"
#include "services/GlobalData.h"
#include "services/RadazSDKAndroidApi.h"

// Returns nothing about the login itself. An exception from the call stops here, so the calling
// script goes on.
void SdkHelper::sdkLogin() {
  try {
    RadazSDKAndroidApi::Login();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kExceptionPrefix) + e.what());
  }
}

std::string SdkHelper::GetAccesToken() { return GlobalData::Instance().GetAccessToken(); }

std::string SdkHelper::GetUid() { return GlobalData::Instance().GetUid(); }

// Nothing is caught here, unlike in sdkLogin: an exception from Purchase passes on to the caller.
void SdkHelper::Pay(const std::string& goodsId, const std::string& roleId, const std::string& orderInfo) {
  RadazSDKAndroidApi::Purchase(goodsId, roleId, orderInfo);
}
