// The scripts' library SdkHelper, in the global module.
//
//   SdkHelperWrap::Register(engine::lua::Module(L));
//   lua: SdkHelper.Pay("goods-1", "role-9", info)
#pragma once

#include "engine/lua/Lua.h"

class SdkHelperWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
