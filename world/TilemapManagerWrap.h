// The scripts' view of the runtime tile maps: TilemapManager and TileContainer in the global
// module.
//
//   TilemapManagerWrap::Register(global);   // lua: tm:Init(); tm:SetTile(3, 4, "grass")
//   TileContainerWrap::Register(global);    // lua: tc:ClearRegionTiles(0, 0, 9, 9)
#pragma once

#include "engine/lua/Lua.h"

struct TilemapManagerWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};

struct TileContainerWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
