// The client's set-up.
#include "host/HostSetup.h"

#include "delivery/ServiceHooks.h"
#include "host/LuaBinder.h"
#include "host/RegisterComponents.h"
#include "scripting/LuaStateMgr.h"

namespace host {

void Install() {
  RegisterComponents();
  LuaStateMgr::SetBinder(&LuaBinder::Bind);
  delivery::InstallServiceHooks();
}

}  // namespace host
