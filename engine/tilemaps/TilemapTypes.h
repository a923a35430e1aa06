// Registers the tile-map kinds: the Grid, Tilemap and TilemapRenderer component types and the
// "Tile" data-asset type.
//
//   engine::TilemapTypes::Register();   // once at set-up (idempotent)
#pragma once

namespace engine {

struct TilemapTypes {
  static void Register();
};

}  // namespace engine
