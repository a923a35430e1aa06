// The scripts' view of the grid maps: WarflagDataContainer and BeehiveDataContainer in the
// global module; WorldToCellPos gives its cell as two extra results.
//
//   WarflagDataContainerWrap::Register(global);   // lua: wf:CreateMap(7)
//   BeehiveDataContainerWrap::Register(global);   // lua: local x, y = bh:WorldToCellPos(1.5, 2.5)
#pragma once

#include "engine/lua/Lua.h"

struct WarflagDataContainerWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};

struct BeehiveDataContainerWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
