// The cell id of the grid maps, x + 100 * y, and the planting both grid maps share.
//
//   GridMapCells::Encode(3, 12);          // 1203
//   GridMapCells::Decode(1203, x, y);     // x 3, y 12 (truncating division)
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector3Int.h"
#include "engine/tilemaps/Tile.h"
#include "engine/tilemaps/Tilemap.h"

namespace GridMapCells {

// Wraps like the 32-bit arithmetic of the data it encodes.
inline int32_t Encode(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y) * 100u);
}
inline void Decode(int32_t id, int32_t& x, int32_t& y) {
  x = id % 100;
  y = id / 100;
}
inline engine::Vector3Int CellOf(int32_t id) {
  int32_t x = 0, y = 0;
  Decode(id, x, y);
  return {x, y, 0};
}

// Clears map, then plants the points of the layout (a point: pointID, spriteID) in one call.
// A sprite id outside tiles fails, after the clear, naming it and the tile count.
template <class Point>
void Plant(engine::Tilemap& map, const std::vector<std::shared_ptr<Point>>& points,
           const std::vector<engine::Handle<engine::Tile>>& tiles) {
  std::vector<engine::Vector3Int> positions;
  std::vector<engine::Tile*> planted;
  positions.reserve(points.size());
  planted.reserve(points.size());
  for (const auto& p : points) {
    if (!p) continue;
    if (p->spriteID < 0 || static_cast<size_t>(p->spriteID) >= tiles.size())
      throw std::out_of_range("spriteID " + std::to_string(p->spriteID) + " is outside the " +
                              std::to_string(tiles.size()) + " sprite tiles");
    positions.push_back(CellOf(p->pointID));
    planted.push_back(tiles[static_cast<size_t>(p->spriteID)].get());
  }
  map.SetTiles(positions, planted);
}

}  // namespace GridMapCells
