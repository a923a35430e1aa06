// The scripts' view of the linked text: class "HrefTextControl" in the global module.
//
//   HrefTextControlWrap::Register(global);
#pragma once

#include "engine/lua/Lua.h"

struct HrefTextControlWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
