// The one persistent receiver of the SDK's account messages.
//
//   SdkHandler::RegisterComponentType();       // once: the type and its message methods
//   // a scene object (its name is the scene's choice) carries an SdkHandler:
//   engine::NativeMessages::Post("SdkHandler", "SetUid", "1234");   // GlobalData.uid = "1234"
//   SdkHandler::instance;                      // the first one made; later ones are destroyed
//
// The access token is kept in GlobalData only, never logged. Script functions are called
// through LuaStateMgr; without a script state the call throws and the message is logged
// and lost. Main thread only.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class SdkHandler : public engine::Behaviour {
 public:
  // The first handler made; its object is kept across scene loads. None at start.
  static inline engine::Handle<SdkHandler> instance;

  void SetAccessToken(const std::string& accessToken);
  void SetUid(const std::string& uid);
  void CallLuaLogin();
  void CallPurchase();
  void SwitchAccount(const std::string& accessToken);
  void ReportExit(const std::string& accessToken);

  // Registers "SdkHandler" and its message methods (idempotent).
  static void RegisterComponentType();

 protected:
  void Awake() override;
};
