// The scripts' view of the engine's tile maps: Tilemap, TilemapRenderer and Tile in the
// module Engine.Tilemaps.
//
//   TilemapsWrap::Register(engine_module.Module("Tilemaps"));
//   lua: tm:SetTile(Vector3Int.New(3, 4, 0), tile); tm:GetColor(Vector3Int.New(3, 4, 0))
//   lua: tm:SetTilesBlock(BoundsInt.New(Vector3Int.New(0, 0, 0), Vector3Int.New(2, 1, 1)), {a, b})
#pragma once

#include "engine/lua/Lua.h"

struct TilemapsWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
