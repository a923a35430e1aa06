// The receiver of the SDK's login and payment results on Android, with the login-funnel
// reports to the version servers.
//
//   androidEventHandle::RegisterComponentType();   // once: the type and its message methods
//   // first update: the report "EnterLogin" is posted
//   engine::NativeMessages::Post("SdkEvents", "onLoginSuccess", R"({"data":{"uid":7,"token":"t"}})");
//   // next frame: GlobalData.uid == "7", LoginPanel.OnSdkLoginSuccess(), report "sdkLoginSuccess"
//
// A report is a form (equipId, version, key, value) posted to each version server in turn,
// stopping at the first answer that carries an error. A payload that is not JSON, or lacks
// a member, throws before anything is stored or called; the error names the fault and its
// position, never the payload (it carries the access token). Main thread only.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class androidEventHandle : public engine::Behaviour {
 public:
  // Whether this component has posted its one login-result report.
  bool hasPostLogin = false;

  void onLoginSuccess(const std::string& data);
  void onLoginFail(const std::string& msg);
  void onLoginCancel();
  void onPaySuccess(const std::string& data);
  void onPayFailed(const std::string& data);

  // Registers "androidEventHandle" and its message methods (idempotent).
  static void RegisterComponentType();

 protected:
  void Start() override;

 private:
  void PostReport(std::string key, std::string value);
  engine::Routine PostReportRoutine(std::string key, std::string value);
};
