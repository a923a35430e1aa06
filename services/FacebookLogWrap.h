// The scripts' library FacebookLog, in the global module.
//
//   FacebookLogWrap::Register(engine::lua::Module(L));
//   lua: FacebookLog.LogCompletePurchase("u-1", "goods-1", 4.99)
#pragma once

#include "engine/lua/Lua.h"

class FacebookLogWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
