// The persistent SDK receiver: account data into GlobalData, account changes to the scripts.
#include "services/SdkHandler.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/device/NativeMessageReceivers.h"
#include "scripting/LuaStateMgr.h"
#include "services/GlobalData.h"

void SdkHandler::Awake() {
  if (instance == nullptr) {
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
    return;
  }
  // A later scene's copy. Until its object goes at the end of this frame it may still get
  // a message; it acts exactly as the instance would, since no state lives here.
  Object::Destroy(gameObject());
}

void SdkHandler::SetAccessToken(const std::string& accessToken) {
  GlobalData::Instance().AccessToken = accessToken;
}

void SdkHandler::SetUid(const std::string& uid) { GlobalData::Instance().uid = uid; }

void SdkHandler::CallLuaLogin() { LuaStateMgr::Instance().CallFunction("LoginPanel.callSdkLogin"); }

void SdkHandler::CallPurchase() {}

void SdkHandler::SwitchAccount(const std::string&) {
  LuaStateMgr::Instance().CallFunction("LoginPanel.SwitchAccount");
  LuaStateMgr::Instance().CallFunction("ReportMgr.Exit");
}

void SdkHandler::ReportExit(const std::string&) { LuaStateMgr::Instance().CallFunction("ReportMgr.Exit"); }

void SdkHandler::RegisterComponentType() {
  using engine::NativeMessageReceivers;
  engine::ComponentType::Register<SdkHandler>("SdkHandler");
  NativeMessageReceivers::Register<SdkHandler>("SetAccessToken", &SdkHandler::SetAccessToken);
  NativeMessageReceivers::Register<SdkHandler>("SetUid", &SdkHandler::SetUid);
  NativeMessageReceivers::Register<SdkHandler>("CallLuaLogin", &SdkHandler::CallLuaLogin);
  NativeMessageReceivers::Register<SdkHandler>("CallPurchase", &SdkHandler::CallPurchase);
  NativeMessageReceivers::Register<SdkHandler>("SwitchAccount", &SdkHandler::SwitchAccount);
  NativeMessageReceivers::Register<SdkHandler>("ReportExit", &SdkHandler::ReportExit);
}
