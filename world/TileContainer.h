// A thin wrapper over a flat tile map: plants tiles from its own list by index or by name and
// clears one cell, a rectangle or the whole map (all at depth 0).
//
//   auto* tc = go->AddComponent<TileContainer>();   // brings the Tilemap
//   tc->tiles = {grass, sand};
//   tc->SetTile(1, 4, 5);                            // sand at (4, 5, 0)
//   tc->ClearRegionTiles(0, 0, 10, 10);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tilemaps/Tile.h"
#include "engine/tilemaps/Tilemap.h"

class TileContainer : public engine::Behaviour {
 public:
  // The largest region ClearRegionTiles empties in one call.
  static constexpr int64_t kMaxRegionCells = 1048576;

  std::vector<engine::Handle<engine::Tile>> tiles;

  void SetTile(int32_t tileIndex, int32_t posX, int32_t posY);
  void SetTileByName(const std::string& name, int32_t posX, int32_t posY);
  void ClearTiles();
  void ClearTile(int32_t x, int32_t y);
  void ClearRegionTiles(int32_t x, int32_t y, int32_t xLength, int32_t yLength);

  static void RegisterComponentType();

 private:
  engine::Tilemap* Map();
  engine::Handle<engine::Tilemap> mTilemap;
};
