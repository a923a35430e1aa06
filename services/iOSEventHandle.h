// The receiver of the iOS SDK's results, and the iOS SDK's entry points (empty here).
//
//   iOSEventHandle::RegisterComponentType();   // once: the type and its message methods
//   engine::NativeMessages::Post("iOSEvent", "iOSOnInitFail", "17");
//   // next frame: an error line "iOS init fail 17", then LoginPanel.OnIOSInitFail("17")
//   iosHelper::IsWXInstalled();                // false on this platform
//
// Script functions are called through LuaStateMgr; without a script state the call throws
// and the message is logged and lost. Main thread only.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class iOSEventHandle : public engine::Behaviour {
 public:
  void iOSOnInitSuccess();
  void iOSOnInitFail(const std::string& error_code);
  void iOSOnLoginSuccess();
  void iOSOnLoginFail(const std::string& error);
  void iOSOnPaySuccess();
  void iOSOnPayFail(const std::string& error_code);
  void iOSSetAccountId(const std::string& accountId);
  // The token's value is never logged.
  void iOSSetToken(const std::string& token);
  void iOSOnInitSuccessWithLogin();
  void iOSOnInitSuccessWithoutLogin();

  // Registers "iOSEventHandle" and its message methods (idempotent).
  static void RegisterComponentType();
};

// The iOS SDK's native entry points: nothing behind them on this platform.
class iosBridge {
 public:
  iosBridge() = delete;

  static void pk_ios_init();
  static void pk_ios_tourist_login();
  static void pk_ios_wx_login();
  static void pk_ios_qq_login();
  static void pk_ios_pay_iap(const std::string& amount, const std::string& goodId,
                             const std::string& goodName, const std::string& tradeNo,
                             const std::string& notifyUrl);
  static void pk_ios_pay_wx(const std::string& amount, const std::string& goodId,
                            const std::string& goodName, const std::string& tradeNo,
                            const std::string& notifyUrl);
  static void pk_ios_pay_alipay(const std::string& amount, const std::string& goodId,
                                const std::string& goodName, const std::string& tradeNo,
                                const std::string& notifyUrl);
  static bool pk_ios_wx_installed();
};

// The scripts' names for the iOS entry points; each forwards to iosBridge.
class iosHelper {
 public:
  iosHelper() = delete;

  static void Init();
  static void LoginTourist();
  static void LoginWX();
  static void LoginQQ();
  static void PayIAP(const std::string& amount, const std::string& goodId, const std::string& goodName,
                     const std::string& tradeNo, const std::string& notifyUrl);
  static void PayWX(const std::string& amount, const std::string& goodId, const std::string& goodName,
                    const std::string& tradeNo, const std::string& notifyUrl);
  static void PayAliPay(const std::string& amount, const std::string& goodId,
                        const std::string& goodName, const std::string& tradeNo,
                        const std::string& notifyUrl);
  static bool IsWXInstalled();
};
