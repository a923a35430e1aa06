// The scripts' library AppsflyerLog, in the global module.
//
//   AppsflyerLogWrap::Register(engine::lua::Module(L));
//   lua: AppsflyerLog.LogRevenue("4.99")
#pragma once

#include "engine/lua/Lua.h"

class AppsflyerLogWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
