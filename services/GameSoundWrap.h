// The scripts' library GameSound, in the global module.
//
//   GameSoundWrap::Register(engine::lua::Module(L));
//   lua: GameSound.PlaySoundEffect("click.ogg", 1, false)
#pragma once

#include "engine/lua/Lua.h"

class GameSoundWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
