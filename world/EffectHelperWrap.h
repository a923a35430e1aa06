// The scripts' library EffectHelper.
//
//   EffectHelperWrap::Register(global);   -- lua: EffectHelper.SetParticleSystemColor(go, Color.red)
#pragma once

#include "engine/lua/Lua.h"

struct EffectHelperWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
