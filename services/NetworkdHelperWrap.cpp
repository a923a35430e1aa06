// The scripts' library NetworkdHelper.
#include "services/NetworkdHelperWrap.h"

#include "services/NetworkdHelper.h"

void NetworkdHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("NetworkdHelper")
      .Func("StartLogin", &NetworkdHelper::StartLogin)
      .Func("StartLogout", &NetworkdHelper::StartLogout)
      .Func("SendNetData", &NetworkdHelper::SendNetData)
      .Func("SendConndNetData", &NetworkdHelper::SendConndNetData)
      .Func("GetFileRawData", &NetworkdHelper::GetFileRawData)
      .Func("Request4Text", &NetworkdHelper::Request4Text)
      .Func("IsConnected", &NetworkdHelper::IsConnected)
      .Func("CheckIfHasUpdate", &NetworkdHelper::CheckIfHasUpdate)
      .End();
}
