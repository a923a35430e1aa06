// The scripts' library NetworkdHelper, in the global module.
//
//   NetworkdHelperWrap::Register(engine::lua::Module(L));
//   lua: NetworkdHelper.StartLogin("127.0.0.1", 9000, function(ok) end)
#pragma once

#include "engine/lua/Lua.h"

class NetworkdHelperWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
