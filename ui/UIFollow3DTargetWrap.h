// The scripts' view of the UI marker: class "UIFollow3DTarget" in the global module.
//
//   UIFollow3DTargetWrap::Register(global);
#pragma once

#include "engine/lua/Lua.h"

struct UIFollow3DTargetWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
