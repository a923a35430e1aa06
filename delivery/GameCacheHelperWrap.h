// The scripts' library GameCacheHelper, in the global module.
//
//   GameCacheHelperWrap::Register(engine::lua::Module(L));
//   lua: GameCacheHelper.SetTempCache({"BattleHud"})
#pragma once

#include "engine/lua/Lua.h"

class GameCacheHelperWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
