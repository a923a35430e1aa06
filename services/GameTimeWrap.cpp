// The scripts' library GameTime.
#include "services/GameTimeWrap.h"

#include "services/GameTime.h"

// Binds four of GameTime's static functions as a script library, so scripts and C++ share one
// server offset; the const builder is copied to chain from.
void GameTimeWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("GameTime")
      .Func("SetCurrentServerTime", &GameTime::SetCurrentServerTime)
      .Func("CurrentLocalSeconds", &GameTime::CurrentLocalSeconds)
      .Func("CurrentSecondsSinceEpoch", &GameTime::CurrentSecondsSinceEpoch)
      .Func("CurrentDaySeconds", &GameTime::CurrentDaySeconds)
      .End();
}
