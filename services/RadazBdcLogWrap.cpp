// The scripts' library RadazBdcLog.
#include "services/RadazBdcLogWrap.h"

#include "services/RadazBdcLog.h"

void RadazBdcLogWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("RadazBdcLog")
      .Func("LogRoleCreate", &RadazBdcLog::LogRoleCreate)
      .Func("LogRoleLogin", &RadazBdcLog::LogRoleLogin)
      .Func("LogUserInfo", &RadazBdcLog::LogUserInfo)
      .End();
}
