// The flat tile-list wrapper.
#include "world/TileContainer.h"

#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

// Finds the Tilemap on the same object, keeps it in mTilemap for later calls and throws when there
// is none. The writing and clearing methods go through it, and they clear a cell by writing a null
// tile, except ClearTiles, which empties the map in one call.
engine::Tilemap* TileContainer::Map() {
  if (!mTilemap) mTilemap = gameObject()->GetComponent<engine::Tilemap>();
  if (!mTilemap) throw std::logic_error("TileContainer: no Tilemap on '" + gameObject()->name() + "'");
  return mTilemap.get();
}

void TileContainer::SetTile(int32_t tileIndex, int32_t posX, int32_t posY) {
  // An index outside the list is ignored before Map() is asked for, so it does not throw even
  // without a Tilemap.
  if (tileIndex < 0 || static_cast<size_t>(tileIndex) >= tiles.size()) return;
  Map()->SetTile({posX, posY, 0}, tiles[static_cast<size_t>(tileIndex)].get());
}

void TileContainer::SetTileByName(const std::string& name, int32_t posX, int32_t posY) {
  // The loop does not stop at the first match: with two tiles of the same name the later one stays
  // in the cell. An unknown name leaves the cell as it was.
  for (const auto& tile : tiles)
    if (tile && tile->name() == name) Map()->SetTile({posX, posY, 0}, tile.get());
}

void TileContainer::ClearTiles() { Map()->ClearAllTiles(); }

void TileContainer::ClearTile(int32_t x, int32_t y) { Map()->SetTile({x, y, 0}, nullptr); }

void TileContainer::ClearRegionTiles(int32_t x, int32_t y, int32_t xLength, int32_t yLength) {
  // Widened before multiplying: 65536 x 65536 is 2^32, which does not fit in 32 bits and could
  // slip under the cap.
  const int64_t area = int64_t{xLength} * yLength;
  if (xLength < 0 || yLength < 0 || area > kMaxRegionCells)
    throw std::invalid_argument("ClearRegionTiles(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                std::to_string(xLength) + ", " + std::to_string(yLength) +
                                "): the lengths must be 0 or more and cover at most " +
                                std::to_string(kMaxRegionCells) + " cells");
  if (area == 0) return;
  std::vector<engine::Tile*> empties(static_cast<size_t>(area), nullptr);
  Map()->SetTilesBlock({{x, y, 0}, {xLength, yLength, 1}}, empties);
}

void TileContainer::RegisterComponentType() {
  engine::ComponentType::Register<TileContainer>("TileContainer")
      .Requires<engine::Tilemap>()
      .Field("tiles", &TileContainer::tiles);
}
