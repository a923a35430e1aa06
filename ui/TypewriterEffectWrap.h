// The scripts' view of the typewriter: class "TypewriterEffect" in "Pelkar.UI".
//
//   TypewriterEffectWrap::Register(pelkar_ui);
#pragma once

#include "engine/lua/Lua.h"

struct TypewriterEffectWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
