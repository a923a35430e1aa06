// The scripts' library Device, in the global module.
//
//   DeviceWrap::Register(engine::lua::Module(L));
//   lua: Device.GetOsType()   -- "android"
#pragma once

#include "engine/lua/Lua.h"

class DeviceWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
