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
      .Func("IsConnected", &NetworkdHelper::IsConnected)
      .End();
}
