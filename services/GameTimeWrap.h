// The scripts' library GameTime, in the global module.
//
//   GameTimeWrap::Register(engine::lua::Module(L));
//   lua: GameTime.SetCurrentServerTime(msg.sec, msg.usec, msg.tz)
//   lua: local today = GameTime.CurrentDaySeconds()
#pragma once

#include "engine/lua/Lua.h"

class GameTimeWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
