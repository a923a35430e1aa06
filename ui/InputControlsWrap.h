// The scripts' view of the scroll bridges and the joystick helper, in the global module.
//
//   InfiniteScrollWrap::Register(global);        // lua: list:Init(0, 100, function(go, line) end)
//   ScrollRectHandlerWrap::Register(global);     // lua: handler:ScrollToValue(1)
//   ScrollItemAutoDetecterWrap::Register(global);
//   JoystickEventHelperWrap::Register(global);   // lua: JoystickEventHelper.AddOnMoveEventCallback(go, fn)
#pragma once

#include "engine/lua/Lua.h"

struct InfiniteScrollWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct ScrollRectHandlerWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct ScrollItemAutoDetecterWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct JoystickEventHelperWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
