// The SDK's calls, each one activity call through JavaInterface.
#include "services/RadazSDKAndroidApi.h"

#include "services/JavaInterface.h"

void RadazSDKAndroidApi::Login() { JavaInterface::JavaMethodCall("RadazSDKLogin"); }

void RadazSDKAndroidApi::Purchase(const std::string& goodsId, const std::string& roleId,
                                  const std::string& orderInfo) {
  JavaInterface::JavaMethodCallSDKPay(goodsId, roleId, orderInfo);
}

void RadazSDKAndroidApi::GoStore() { JavaInterface::JavaMethodCallGoStore(); }
