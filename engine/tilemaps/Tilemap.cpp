// Sparse tile maps.
#include "engine/tilemaps/Tilemap.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tilemaps/TilemapRenderer.h"

namespace engine {

// Stores a tile map sparsely: only filled cells have an entry, made of an index into a palette of
// tiles and a colour. Edits change the cells, raise the version and then tell the TilemapRenderer
// on the same object, if there is one, how much changed: a cell, a box or everything. Conversions
// to and from world space use the nearest Grid on this object or its ancestors, or a default one
// when none is found. Scene data passes through SavedCells and LoadCells, which turn palette
// indices into tiles and back.
Grid* Tilemap::layoutGrid() const {
  for (Transform* t = transform(); t != nullptr; t = t->parent())
    if (auto* grid = t->gameObject()->GetComponent<Grid>()) return grid;
  return nullptr;
}

TilemapRenderer* Tilemap::Renderer() {
  // Looks again while no renderer has been found, so one added later is picked up, and also when
  // the remembered one is gone: its raw pointer is still set but the handle tests false.
  if (!m_renderer_looked || (m_renderer.raw() != nullptr && !m_renderer)) {
    m_renderer = gameObject()->GetComponent<TilemapRenderer>();
    m_renderer_looked = m_renderer.raw() != nullptr;
  }
  return m_renderer.get();
}

void Tilemap::Touched(Vector3Int position) {
  // The version rises before the renderer is told, so a renderer reading it during the call sees
  // the new value.
  ++m_version;
  if (TilemapRenderer* r = Renderer()) r->CellChanged(position);
}

uint32_t Tilemap::PaletteIndex(Tile* tile) {
  if (tile == m_last_tile) return m_last_index;
  // The palette's present size is the index a new tile will get, which holds only because the tile
  // is appended below. With 3 entries, a new tile gets index 3.
  auto [it, added] = m_palette_index.try_emplace(tile, static_cast<uint32_t>(m_palette.size()));
  // A new tile at a reused address (the old one destroyed) takes a fresh entry.
  if (!added && m_palette[it->second].get() != tile) {
    // The old entry keeps its slot, since cells store palette indices and removing one would shift
    // those after it.
    it->second = static_cast<uint32_t>(m_palette.size());
    added = true;
  }
  if (added) m_palette.emplace_back(tile);
  m_last_tile = tile;
  m_last_index = it->second;
  return it->second;
}

// Changes the cell alone; callers must raise the version and tell the renderer. A null tile erases
// the cell. Planting a tile also resets the cell's colour to the tile's, so an earlier SetColor is
// lost.
void Tilemap::Put(Vector3Int position, Tile* tile) {
  if (tile == nullptr) {
    m_cells.erase(position);
  } else {
    Cell& cell = m_cells[position];
    cell.tile = PaletteIndex(tile);
    cell.color = tile->color;
  }
}

void Tilemap::SetTile(Vector3Int position, Tile* tile) {
  Put(position, tile);
  Touched(position);
}

void Tilemap::SetTiles(std::span<const Vector3Int> positions, std::span<Tile* const> tiles) {
  // Checked before the loop, so a mismatch changes nothing. If a position is repeated, its last
  // tile wins.
  if (positions.size() != tiles.size())
    throw std::invalid_argument("SetTiles: " + std::to_string(positions.size()) + " positions but " +
                                std::to_string(tiles.size()) + " tiles");
  for (size_t i = 0; i < positions.size(); ++i) {
    Put(positions[i], tiles[i]);
    Touched(positions[i]);
  }
}

namespace {
// Calls f(position, index) for every cell of the box, x fastest, then y, then z.
template <class F>
void ForEachCell(const BoundsInt& box, F&& f) {
  // The loops count in 64 bits because the end of a box may be 2147483648, one past the largest
  // int. An int counter would overflow before reaching it.
  size_t i = 0;
  for (int64_t z = box.position.z; z < box.zMax(); ++z)
    for (int64_t y = box.position.y; y < box.yMax(); ++y)
      for (int64_t x = box.position.x; x < box.xMax(); ++x)
        f(Vector3Int{static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)}, i++);
}

std::string BoxText(const BoundsInt& b) {
  return "position (" + std::to_string(b.position.x) + ", " + std::to_string(b.position.y) + ", " +
         std::to_string(b.position.z) + ") size (" + std::to_string(b.size.x) + ", " +
         std::to_string(b.size.y) + ", " + std::to_string(b.size.z) + ")";
}

// A box whose far corner leaves the 32-bit cell range cannot name its cells.
void CheckBoxRange(const char* what, const BoundsInt& box) {
  // Box ends are exclusive, so a box whose last cell is 2147483647 ends exactly at kEnd and is
  // accepted.
  constexpr int64_t kEnd = int64_t{std::numeric_limits<int>::max()} + 1;
  if (box.volume() > 0 && (box.xMax() > kEnd || box.yMax() > kEnd || box.zMax() > kEnd))
    throw std::invalid_argument(std::string(what) + ": the box " + BoxText(box) + " leaves the cell range");
}
}  // namespace

void Tilemap::SetTilesBlock(const BoundsInt& box, std::span<Tile* const> tiles) {
  CheckBoxRange("SetTilesBlock", box);
  const int64_t volume = box.volume();
  if (static_cast<uint64_t>(volume) != tiles.size())
    throw std::invalid_argument("SetTilesBlock: " + std::to_string(tiles.size()) + " tiles do not fit the box " +
                                BoxText(box) + " of " + std::to_string(volume) + " cells");
  if (volume == 0) return;
  // Room for the case where every tile fills a new cell, which avoids rehashing along the way.
  m_cells.reserve(m_cells.size() + tiles.size());
  ForEachCell(box, [&](Vector3Int p, size_t i) { Put(p, tiles[i]); });
  // The whole block counts as one change, with one version step and one call to the renderer,
  // where SetTiles makes one of each per cell.
  ++m_version;
  if (TilemapRenderer* r = Renderer()) r->BoxChanged(box);
}

std::vector<Tile*> Tilemap::GetTilesBlock(const BoundsInt& box) const {
  CheckBoxRange("GetTilesBlock", box);
  const int64_t volume = box.volume();
  // Tested before the result is allocated, because a box can name far more cells than the map
  // holds.
  if (volume > kMaxBlockVolume)
    throw std::invalid_argument("GetTilesBlock: the box " + BoxText(box) + " holds " + std::to_string(volume) +
                                " cells, more than " + std::to_string(kMaxBlockVolume));
  std::vector<Tile*> out(static_cast<size_t>(volume), nullptr);
  ForEachCell(box, [&](Vector3Int p, size_t i) { out[i] = GetTile(p); });
  return out;
}

Tile* Tilemap::GetTile(Vector3Int position) const {
  auto it = m_cells.find(position);
  return it == m_cells.end() ? nullptr : TileOf(it->second);
}

void Tilemap::SetColor(Vector3Int position, Color color) {
  auto it = m_cells.find(position);
  // An empty cell has nowhere to keep a colour, so the call leaves the map and its version
  // unchanged.
  if (it == m_cells.end()) return;
  it->second.color = color;
  Touched(position);
}

Color Tilemap::GetColor(Vector3Int position) const {
  auto it = m_cells.find(position);
  return it == m_cells.end() ? Color{1, 1, 1, 1} : it->second.color;
}

void Tilemap::ClearAllTiles() {
  m_cells.clear();
  m_palette.clear();
  m_palette_index.clear();
  // The remembered index points into the palette just emptied, so the shortcut in PaletteIndex
  // must be reset too. Null works as the reset value because Put and LoadCells do not pass null
  // tiles on.
  m_last_tile = nullptr;
  ++m_version;
  if (TilemapRenderer* r = Renderer()) r->AllChanged();
}

BoundsInt Tilemap::cellBounds() const {
  if (m_cells.empty()) return {};
  // Starting from the opposite extremes lets the first cell set both corners. The cells are
  // scanned on each call, so the cost grows with their number.
  Vector3Int lo{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  Vector3Int hi{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
  for (const auto& [p, cell] : m_cells) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Sizes saturate: a map spanning the whole 32-bit range has no 32-bit size.
  auto extent = [](int a, int b) {
    // Both ends are included: cells -2 to 3 give a size of 6. The subtraction is done in 64 bits,
    // where it cannot overflow.
    const int64_t n = int64_t{b} - a + 1;
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
  };
  return {lo, {extent(lo.x, hi.x), extent(lo.y, hi.y), extent(lo.z, hi.z)}};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
  if (Grid* g = layoutGrid()) return g->CellToWorld(cell, orientation);
  // A default Grid gives 1 by 1 cells in rows without gaps. It belongs to no object, so it is used
  // only for the local arithmetic, and the tile map's own transform does the rest.
  Grid plain;
  return transform()->TransformPoint(plain.CellToLocalInterpolated(
      {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)}, orientation));
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
  if (Grid* g = layoutGrid()) return g->WorldToCell(world, orientation);
  Grid plain;
  return plain.LocalToCell(transform()->InverseTransformPoint(world), orientation);
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
  if (Grid* g = layoutGrid()) return g->GetCellCenterWorld(cell, orientation);
  Grid plain;
  return transform()->TransformPoint(plain.CellToLocalInterpolated(
      {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, static_cast<float>(cell.z)},
      orientation));
}

// -- Scene data ---------------------------------------------------------------------------

std::vector<std::shared_ptr<TilemapCell>> Tilemap::SavedCells() const {
  std::vector<std::shared_ptr<TilemapCell>> out;
  out.reserve(m_cells.size());
  for (const auto& [p, cell] : m_cells) {
    auto c = std::make_shared<TilemapCell>();
    c->position = p;
    c->tile = TileOf(cell);
    c->color = cell.color;
    out.push_back(std::move(c));
  }
  // A fixed order, so saved chunks compare equal when their cells do.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    // Orders by z, then y, then x. Positions are unique keys in the map, so no two cells tie and
    // the hash order cannot show through.
    const Vector3Int& p = a->position;
    const Vector3Int& q = b->position;
    return p.z != q.z ? p.z < q.z : p.y != q.y ? p.y < q.y : p.x < q.x;
  });
  return out;
}

void Tilemap::LoadCells(const std::vector<std::shared_ptr<TilemapCell>>& cells) {
  m_cells.clear();
  m_palette.clear();
  m_palette_index.clear();
  m_last_tile = nullptr;
  for (const auto& c : cells) {
    // Entries without a tile are dropped, as an empty cell is simply absent from the map.
    if (!c || !c->tile) continue;
    // The saved colour is used, not the tile's as in Put, so tinted cells come back as they were.
    // If a position appears twice, the later entry wins.
    m_cells[c->position] = {PaletteIndex(c->tile.get()), c->color};
  }
  ++m_version;
  if (TilemapRenderer* r = Renderer()) r->AllChanged();
}

void Tilemap::RegisterComponentType() {
  ComponentType::Register<Tilemap>("Tilemap")
      .DisallowMultiple()
      .Field("orientation", &Tilemap::orientation)
      .Property<std::vector<std::shared_ptr<TilemapCell>>>(
          "cells", [](const Component& c) { return static_cast<const Tilemap&>(c).SavedCells(); },
          [](Component& c, std::vector<std::shared_ptr<TilemapCell>> cells) {
            static_cast<Tilemap&>(c).LoadCells(cells);
          });
}

}  // namespace engine
