// A sparse tile map: cells keyed by a 3D integer position (any 32-bit values), each holding a
// tile and a colour that starts as the tile's; laid out by the Grid on its object or a parent.
//
//   auto* map = go->AddComponent<engine::Tilemap>();      // a Grid on go or above it
//   map->SetTile({3, 4, 0}, grass);
//   map->GetColor({3, 4, 0});                              // grass->color when planted
//   map->SetTilesBlock({{0, 0, 0}, {2, 2, 1}}, {a, b, c, nullptr});   // x fastest, then y, z
//   map->cellBounds();                                     // the box of the used cells
// Scene data: "cells": [{"position": [3, 4, 0], "tile": "grass", "color": [1, 1, 1, 1]}].
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Record.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3Int.h"
#include "engine/tilemaps/Grid.h"
#include "engine/tilemaps/Tile.h"

namespace engine {

class TilemapRenderer;

// One painted cell as scene data holds it.
struct TilemapCell : Record {
  Vector3Int position;
  Handle<Tile> tile;
  Color color{1, 1, 1, 1};
  static void DescribeFields(RecordFields<TilemapCell>& f) {
    f.Field("position", &TilemapCell::position).Field("tile", &TilemapCell::tile).Field("color", &TilemapCell::color);
  }
};

class Tilemap : public Component {
 public:
  // A cell names its tile by its place in the map's palette of tiles, so planting a cell
  // copies no handle (see TileOf).
  struct Cell {
    uint32_t tile = 0;
    Color color;
  };
  using CellMap = std::unordered_map<Vector3Int, Cell, Vector3IntHash>;

  // The most cells GetTilesBlock hands back in one array.
  static constexpr int64_t kMaxBlockVolume = int64_t{1} << 24;

  Grid::Orientation orientation = Grid::Orientation::XY;

  // The grid on this object or the nearest parent; nullptr when there is none.
  Grid* layoutGrid() const;

  // A null tile empties the cell. A planted cell takes the tile's colour.
  void SetTile(Vector3Int position, Tile* tile);
  // positions[i] gets tiles[i]; the two must be equally long (else std::invalid_argument and
  // nothing changes).
  void SetTiles(std::span<const Vector3Int> positions, std::span<Tile* const> tiles);
  // The box's cells, x fastest, then y, then z; the array must hold exactly the box's volume
  // (else std::invalid_argument and nothing changes).
  void SetTilesBlock(const BoundsInt& box, std::span<Tile* const> tiles);
  // The same order; std::invalid_argument above kMaxBlockVolume.
  std::vector<Tile*> GetTilesBlock(const BoundsInt& box) const;
  Tile* GetTile(Vector3Int position) const;
  bool HasTile(Vector3Int position) const { return GetTile(position) != nullptr; }
  // Colours of empty cells are white and cannot be set.
  void SetColor(Vector3Int position, Color color);
  Color GetColor(Vector3Int position) const;
  void ClearAllTiles();
  // The smallest box holding every cell with a tile (size 0 when there is none).
  BoundsInt cellBounds() const;
  size_t cellCount() const { return m_cells.size(); }
  // The cell's tile; nullptr once that tile asset is destroyed.
  Tile* TileOf(const Cell& cell) const { return m_palette[cell.tile].get(); }
  const CellMap& cells() const { return m_cells; }
  // Bumped by every change, for renderers that cache what they drew.
  uint64_t version() const { return m_version; }

  Vector3 CellToWorld(Vector3Int cell) const;
  Vector3Int WorldToCell(Vector3 world) const;
  Vector3 GetCellCenterWorld(Vector3Int cell) const;

  static void RegisterComponentType();

 private:
  void Put(Vector3Int position, Tile* tile);
  uint32_t PaletteIndex(Tile* tile);
  void Touched(Vector3Int position);
  TilemapRenderer* Renderer();
  std::vector<std::shared_ptr<TilemapCell>> SavedCells() const;
  void LoadCells(const std::vector<std::shared_ptr<TilemapCell>>& cells);

  CellMap m_cells;
  std::vector<Handle<Tile>> m_palette;
  std::unordered_map<const Tile*, uint32_t> m_palette_index;
  const Tile* m_last_tile = nullptr;
  uint32_t m_last_index = 0;
  uint64_t m_version = 0;
  Handle<TilemapRenderer> m_renderer;
  bool m_renderer_looked = false;
};

}  // namespace engine
