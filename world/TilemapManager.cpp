// The chunked runtime tile map.
#include "world/TilemapManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

using engine::Tile;
using engine::Tilemap;
using engine::TilemapRenderer;
using engine::Vector3Int;

namespace {

// Builds a name table and a whole-map tile array in Init, then writes cells to the Tilemap on the
// same object. PlantTiles refuses to run before Init, while SetTile merely finds no names until
// then. The renderer's mode decides the depth of a cell, and SetTile, GetTileName and
// ClearTileChunk work it out alike so that they reach the same cell. The addressing helpers turn a
// chunk number and an index inside the chunk into map cells, clamping results to the 32-bit range
// with this function.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// W·H (or the whole map) in 64 bits, refused when negative or past the cap.
int64_t CheckedArea(const char* what, int64_t w, int64_t h) {
  if (w < 0 || h < 0 || w * h > TilemapManager::kMaxCells)
    throw std::invalid_argument(std::string(what) + ": " + std::to_string(w) + " x " + std::to_string(h) +
                                " cells is outside 0 to " + std::to_string(TilemapManager::kMaxCells));
  return w * h;
}

}  // namespace

Tilemap* TilemapManager::tilemap() {
  // Searched for on first use and then kept. While none is found, each call searches again and
  // returns null, which callers have to check.
  if (!m_tilemap) m_tilemap = gameObject()->GetComponent<Tilemap>();
  return m_tilemap.get();
}

TilemapRenderer* TilemapManager::tilemapRenderer() {
  if (!m_tilemapRenderer) m_tilemapRenderer = gameObject()->GetComponent<TilemapRenderer>();
  return m_tilemapRenderer.get();
}

Kestle::MapEditor::TilemapScriptable* TilemapManager::tilemapScriptable() {
  if (!m_scriptable) {
    if (auto* c = gameObject()->GetComponent<Kestle::MapEditor::TilemapScriptableContainer>())
      m_scriptable = c->tilemapScriptable;
  }
  return m_scriptable.get();
}

bool TilemapManager::perCell() {
  TilemapRenderer* r = tilemapRenderer();
  // Without a renderer the map counts as chunked, so cells get depth 0.
  return r != nullptr && r->mode == TilemapRenderer::Mode::Individual;
}

int32_t TilemapManager::DepthOf(int32_t x, int32_t y) { return perCell() ? Saturate(int64_t{x} + y) : 0; }

void TilemapManager::Init() {
  // The chunk settings are written only in Chunk mode; a renderer in another mode keeps its own.
  if (TilemapRenderer* r = tilemapRenderer(); r != nullptr && r->mode == TilemapRenderer::Mode::Chunk) {
    r->chunkSize = tileChunkSize;
    r->maxChunkCount = 4;
  }
  for (const auto& handle : resTileBase) {
    Tile* tile = handle.get();
    if (tile == nullptr) throw std::invalid_argument("Init: resTileBase holds an empty tile");
    // Names must be unique, because SetTile looks tiles up by name alone. The table is not emptied
    // first, so running Init again with the same tiles throws here.
    if (!mapName2TileBase.emplace(tile->name(), tile).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + tile->name());
  }
  const int64_t width = int64_t{tileChunkSize.x} * mapSize.x;
  const int64_t height = int64_t{tileChunkSize.y} * mapSize.y;
  // Each factor is tested by itself, since two negative ones give a positive product: -9 x -3 is
  // 27 and would pass the area check.
  if (tileChunkSize.x < 0 || tileChunkSize.y < 0 || mapSize.x < 0 || mapSize.y < 0)
    throw std::invalid_argument("Init: mapSize and tileChunkSize must not be negative");
  const int64_t cells = CheckedArea("Init: the map of (tileChunkSize.x * mapSize.x) x (tileChunkSize.y * mapSize.y)",
                                    width, height);
  // Every cell starts empty, and whatever a filler stored before is dropped.
  tileData.assign(static_cast<size_t>(cells), nullptr);
  m_width = static_cast<int32_t>(width);
  m_height = static_cast<int32_t>(height);
  // Set only after the checks have passed, so a first Init that throws leaves PlantTiles refusing
  // to run.
  m_inited = true;
  oneChunkBound = {{0, 0, 0}, tileChunkSize};
}

void TilemapManager::PlantTiles() {
  if (!m_inited) throw std::logic_error("PlantTiles: Init has not run, so there is no tile data");
  Tilemap* map = tilemap();
  if (map == nullptr) throw std::logic_error("PlantTiles: no Tilemap on '" + gameObject()->name() + "'");
  if (perCell()) {
    // Each cell needs its own z here, so the cells are written one at a time. The array is stored
    // row by row: with a width of 27, cell (3, 4) is element 3 + 4 * 27 = 111. Empty elements are
    // written too and clear their cells.
    for (int32_t x = 0; x < m_width; ++x)
      for (int32_t y = 0; y < m_height; ++y)
        map->SetTile({x, y, x + y}, tileData[static_cast<size_t>(x) + static_cast<size_t>(y) * m_width]);
  } else {
    map->SetTilesBlock({{0, 0, 0}, {m_width, m_height, 1}}, tileData);
  }
}

void TilemapManager::SetTile(int32_t x, int32_t y, const std::string& tileName) {
  Tilemap* map = tilemap();
  if (map == nullptr) throw std::logic_error("SetTile: no Tilemap on '" + gameObject()->name() + "'");
  auto it = mapName2TileBase.find(tileName);
  // An unknown name is not an error: it writes null and so clears the cell.
  map->SetTile({x, y, DepthOf(x, y)}, it == mapName2TileBase.end() ? nullptr : it->second);
}

std::string TilemapManager::GetTileName(int32_t x, int32_t y) {
  Tilemap* map = tilemap();
  if (map == nullptr) throw std::logic_error("GetTileName: no Tilemap on '" + gameObject()->name() + "'");
  // The depth follows the renderer's mode at the time of the call. A tile written per cell at (3,
  // 4, 7) is not found after a switch to chunk mode, which looks at (3, 4, 0).
  Tile* tile = map->GetTile({x, y, DepthOf(x, y)});
  return tile == nullptr ? std::string() : tile->name();
}

void TilemapManager::ClearTileChunk(int32_t xOrigin, int32_t yOrigin) {
  Tilemap* map = tilemap();
  if (map == nullptr) throw std::logic_error("ClearTileChunk: no Tilemap on '" + gameObject()->name() + "'");
  // The origin is given in cells, not as a chunk number, and the size is read from tileChunkSize
  // directly, so this works without Init.
  const int64_t count = CheckedArea("ClearTileChunk: a chunk of tileChunkSize.x x tileChunkSize.y",
                                    tileChunkSize.x, tileChunkSize.y);
  const bool per_cell = perCell();
  std::vector<Vector3Int> positions;
  positions.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    const Vector3Int off = LocalPointIndex2PosOffset(static_cast<int32_t>(i));
    const int32_t x = Saturate(int64_t{xOrigin} + off.x), y = Saturate(int64_t{yOrigin} + off.y);
    // The depth comes from the map position, not from off.z, which only counts from the chunk's
    // corner. With origin (9, 18) and i = 10 the offset is (1, 1, 2), the cell (10, 19) and its
    // per-cell depth 29.
    positions.push_back({x, y, per_cell ? Saturate(int64_t{x} + y) : 0});
  }
  std::vector<Tile*> empties(positions.size(), nullptr);
  map->SetTiles(positions, empties);
}

// -- Addressing -----------------------------------------------------------------------------

void TilemapManager::GetChunkOrigin(int32_t chunkPosID, int32_t& xOrigin, int32_t& yOrigin) const {
  // A map zero chunks wide is treated as one wide, so the division below cannot be by zero. Chunks
  // are numbered row by row: with 3 x 3 chunks of 9 x 9 cells, chunk 4 is column 1, row 1 and
  // starts at (9, 9).
  const int64_t m = mapSize.x == 0 ? 1 : mapSize.x;
  xOrigin = Saturate((chunkPosID % m) * tileChunkSize.x);
  yOrigin = Saturate((chunkPosID / m) * tileChunkSize.y);
}

void TilemapManager::ChunkIndex2MapPos(int32_t chunkPosID, int32_t chunkIndex, int32_t& mapPosX,
                                       int32_t& mapPosY) const {
  int32_t xo = 0, yo = 0;
  GetChunkOrigin(chunkPosID, xo, yo);
  // Index 10 in chunk 4 of the default map is offset (1, 1) from (9, 9), which gives cell (10,
  // 10).
  const Vector3Int off = LocalPointIndex2PosOffset(chunkIndex);
  mapPosX = Saturate(int64_t{xo} + off.x);
  mapPosY = Saturate(int64_t{yo} + off.y);
}

int32_t TilemapManager::ChunkIndex2MapIndex(int32_t chunkPosID, int32_t chunkIndex) const {
  int32_t x = 0, y = 0;
  ChunkIndex2MapPos(chunkPosID, chunkIndex, x, y);
  // Cell (10, 10) of a map 27 cells wide becomes 10 + 10 * 27 = 280. The row length uses the
  // current sizes and not m_width, so the result matches tileData only while they are unchanged
  // since Init.
  return Saturate(int64_t{x} + int64_t{y} * mapSize.x * tileChunkSize.x);
}

Vector3Int TilemapManager::LocalPointIndex2PosOffset(int32_t index) const {
  // Zero width is replaced by 1 for the division. With a width of 9, index 10 gives x = 1, y = 1
  // and z = 2.
  const int64_t w = tileChunkSize.x == 0 ? 1 : tileChunkSize.x;
  const int64_t x = index % w, y = index / w;
  return {Saturate(x), Saturate(y), Saturate(x + y)};
}

void TilemapManager::RegisterComponentType() {
  engine::ComponentType::Register<TilemapManager>("TilemapManager")
      .DisallowMultiple()
      .Requires<Tilemap>()
      .Requires<TilemapRenderer>()
      .Field("mapSize", &TilemapManager::mapSize)
      .Field("tileChunkSize", &TilemapManager::tileChunkSize)
      .Field("resTileBase", &TilemapManager::resTileBase);
}
