// The iOS SDK's results handed on to the scripts, and the empty iOS entry points.
#include "services/iOSEventHandle.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/device/NativeMessageReceivers.h"
#include "scripting/LuaStateMgr.h"

// ---- Results -------------------------------------------------------------------------------

void iOSEventHandle::iOSOnInitSuccess() {
  engine::Log::Error("ios on init success", this);
  LuaStateMgr::Instance().CallFunction("LoginPanel.OnIOSInitSuccess");
}

void iOSEventHandle::iOSOnInitFail(const std::string& error_code) {
  engine::Log::Error("iOS init fail " + error_code, this);
  LuaStateMgr::Instance().CallFunction("LoginPanel.OnIOSInitFail", error_code);
}

void iOSEventHandle::iOSOnLoginSuccess() {
  engine::Log::Error("ios on login success", this);
  LuaStateMgr::Instance().CallFunction("LoginPanel.OnSdkLoginSuccess");
}

void iOSEventHandle::iOSOnLoginFail(const std::string& error) {
  engine::Log::Error("ios on login fail " + error, this);
  LuaStateMgr::Instance().CallFunction("LoginPanel.OnSdkLoginFail", error);
}

void iOSEventHandle::iOSOnPaySuccess() { engine::Log::Info("ios on pay success", this); }

void iOSEventHandle::iOSOnPayFail(const std::string& error_code) {
  LuaStateMgr::Instance().CallFunction("SdkWarp.OnPayFail", error_code);
  engine::Log::Error("ios on pay fail " + error_code, this);
}

void iOSEventHandle::iOSSetAccountId(const std::string& accountId) {
  engine::Log::Info("ios login success set account id " + accountId, this);
}

void iOSEventHandle::iOSSetToken(const std::string&) {
  engine::Log::Info("ios login success set token ", this);
}

void iOSEventHandle::iOSOnInitSuccessWithLogin() {}

void iOSEventHandle::iOSOnInitSuccessWithoutLogin() {}

void iOSEventHandle::RegisterComponentType() {
  using engine::NativeMessageReceivers;
  engine::ComponentType::Register<iOSEventHandle>("iOSEventHandle");
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnInitSuccess", &iOSEventHandle::iOSOnInitSuccess);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnInitFail", &iOSEventHandle::iOSOnInitFail);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnLoginSuccess", &iOSEventHandle::iOSOnLoginSuccess);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnLoginFail", &iOSEventHandle::iOSOnLoginFail);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnPaySuccess", &iOSEventHandle::iOSOnPaySuccess);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnPayFail", &iOSEventHandle::iOSOnPayFail);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSSetAccountId", &iOSEventHandle::iOSSetAccountId);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSSetToken", &iOSEventHandle::iOSSetToken);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnInitSuccessWithLogin",
                                                   &iOSEventHandle::iOSOnInitSuccessWithLogin);
  NativeMessageReceivers::Register<iOSEventHandle>("iOSOnInitSuccessWithoutLogin",
                                                   &iOSEventHandle::iOSOnInitSuccessWithoutLogin);
}

// ---- Entry points --------------------------------------------------------------------------

void iosBridge::pk_ios_init() {}
void iosBridge::pk_ios_tourist_login() {}
void iosBridge::pk_ios_wx_login() {}
void iosBridge::pk_ios_qq_login() {}
void iosBridge::pk_ios_pay_iap(const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&) {}
void iosBridge::pk_ios_pay_wx(const std::string&, const std::string&, const std::string&,
                              const std::string&, const std::string&) {}
void iosBridge::pk_ios_pay_alipay(const std::string&, const std::string&, const std::string&,
                                  const std::string&, const std::string&) {}
bool iosBridge::pk_ios_wx_installed() { return false; }

void iosHelper::Init() { iosBridge::pk_ios_init(); }
void iosHelper::LoginTourist() { iosBridge::pk_ios_tourist_login(); }
void iosHelper::LoginWX() { iosBridge::pk_ios_wx_login(); }
void iosHelper::LoginQQ() { iosBridge::pk_ios_qq_login(); }
void iosHelper::PayIAP(const std::string& amount, const std::string& goodId, const std::string& goodName,
                       const std::string& tradeNo, const std::string& notifyUrl) {
  iosBridge::pk_ios_pay_iap(amount, goodId, goodName, tradeNo, notifyUrl);
}
void iosHelper::PayWX(const std::string& amount, const std::string& goodId, const std::string& goodName,
                      const std::string& tradeNo, const std::string& notifyUrl) {
  iosBridge::pk_ios_pay_wx(amount, goodId, goodName, tradeNo, notifyUrl);
}
void iosHelper::PayAliPay(const std::string& amount, const std::string& goodId,
                          const std::string& goodName, const std::string& tradeNo,
                          const std::string& notifyUrl) {
  iosBridge::pk_ios_pay_alipay(amount, goodId, goodName, tradeNo, notifyUrl);
}
bool iosHelper::IsWXInstalled() { return iosBridge::pk_ios_wx_installed(); }
