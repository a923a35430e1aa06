// The scripts' library RadazBdcLog, in the global module.
//
//   RadazBdcLogWrap::Register(engine::lua::Module(L));
//   lua: RadazBdcLog.LogRoleLogin("r-1", "s-2", "1", "")
#pragma once

#include "engine/lua/Lua.h"

class RadazBdcLogWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
