// Registration of TilemapManager and TileContainer.
#include "world/TilemapManagerWrap.h"

#include "engine/lua/IntValueTypes.h"
#include "world/TileContainer.h"
#include "world/TilemapManager.h"

// Publishes the two tile components to Lua, each in one chain from Class to End that binds its
// methods and public fields. Scripts get the Tilemap and its renderer through the manager's
// accessors, so the lookup on first use works for them as well. The manager's tile array is not
// bound, so a script places tiles by name with SetTile.
void TilemapManagerWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<TilemapManager, engine::Behaviour>("TilemapManager")
      .Func("Init", &TilemapManager::Init)
      .Func("PlantTiles", &TilemapManager::PlantTiles)
      .Func("SetTile", &TilemapManager::SetTile)
      .Func("GetTileName", &TilemapManager::GetTileName)
      .Func("ClearTileChunk", &TilemapManager::ClearTileChunk)
      .Var("mapSize", &TilemapManager::mapSize)
      .Var("tileChunkSize", &TilemapManager::tileChunkSize)
      .Var("resTileBase", &TilemapManager::resTileBase)
      .Var("tilemap", [](TilemapManager& m) { return m.tilemap(); })
      .Var("tilemapRenderer", [](TilemapManager& m) { return m.tilemapRenderer(); })
      .End();
}

void TileContainerWrap::Register(const engine::lua::ModuleBuilder& module) {
  // The chain starts from a copy because module is const here.
  engine::lua::ModuleBuilder(module)
      .Class<TileContainer, engine::Behaviour>("TileContainer")
      .Func("SetTile", &TileContainer::SetTile)
      .Func("SetTileByName", &TileContainer::SetTileByName)
      .Func("ClearTiles", &TileContainer::ClearTiles)
      .Func("ClearTile", &TileContainer::ClearTile)
      .Func("ClearRegionTiles", &TileContainer::ClearRegionTiles)
      .Var("tiles", &TileContainer::tiles)
      .End();
}
