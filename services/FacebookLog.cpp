// The social network's app events as activity calls.
#include "services/FacebookLog.h"

#include "services/JavaInterface.h"

void FacebookLog::LogCompleteLogin() { JavaInterface::JavaMethodCall("facebookLogCompleteLogin"); }

void FacebookLog::LogCompleteRegistration() {
  JavaInterface::JavaMethodCall("facebookLogCompleteRegistration");
}

void FacebookLog::LogCompleteTutorial() { JavaInterface::JavaMethodCall("facebookLogCompleteTutorial"); }

void FacebookLog::LogCompletePurchase(const std::string& userId, const std::string& goodsId,
                                      double price) {
  JavaInterface::JavaMethodCallFacebookPurchase(userId, goodsId, price);
}
