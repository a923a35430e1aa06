// Whole-map assembly of dungeon chunks.
#include "tools/dungeon/TileChunkMap.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemaps/Grid.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"

namespace Kestle::MapEditor {

namespace {

// "Root/child/..." in the loaded scenes, hidden objects too: selection hides chunks the map
// still takes.
engine::GameObject* FindIncludingInactive(const std::string& path) {
  // Without a slash, npos makes substr take the whole path, so a bare root name works too.
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
      if (root->name() != first) continue;
      if (slash == std::string::npos) return root;
      // Roots may share a name: when this one lacks the rest of the path, the search goes on with
      // the next root and the next scene.
      if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
  return nullptr;
}

}  // namespace

void TileChunkMap::Init() {
  const int64_t w = tileChunkSize.x, h = tileChunkSize.y, m = mapSize.x, n = mapSize.y;
  if (w < 1 || h < 1 || m < 1 || n < 1 || w * m * h * n > kMaxCells)
    throw std::runtime_error("TileChunkMap.Init: chunk size " + std::to_string(w) + " x " + std::to_string(h) +
                             " and map size " + std::to_string(m) + " x " + std::to_string(n) +
                             " must be positive and cover at most " + std::to_string(kMaxCells) + " cells");
  // The names are gathered in a local map and moved into the member only after the last check that
  // throws. Filling the member directly would leave a half-built table behind a repeated name.
  std::map<std::string, engine::Tile*> names;
  for (const engine::Handle<engine::Tile>& tile : resTileBase) {
    if (!tile) continue;
    if (!names.emplace(tile->name(), tile.get()).second)
      throw std::runtime_error("TileChunkMap.Init: the tile name \"" + tile->name() + "\" is repeated in resTileBase");
  }
  mapName2TileBase = std::move(names);
  layerTileBase.clear();
  m_w = static_cast<int32_t>(w);
  m_h = static_cast<int32_t>(h);
  m_m = static_cast<int32_t>(m);
  m_n = static_cast<int32_t>(n);
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    // One array per child, even for a child without a renderer, so that array k always belongs to
    // child k. With the default sizes each holds 9 * 4 * 9 * 4 = 1296 cells. A child added later
    // has no array until Init runs again.
    layerTileBase.emplace_back(static_cast<size_t>(w * m * h * n), nullptr);
    if (auto* renderer = t->GetChild(i)->gameObject()->GetComponent<engine::TilemapRenderer>()) {
      renderer->allowOcclusionWhenDynamic = false;
      renderer->chunkSize = {9, 9, 1};
      renderer->maxChunkCount = 4;
    }
  }
}

void TileChunkMap::AddTileChunk(engine::GameObject* tileChunkObj, int32_t chunkPosID) {
  // Before Init m_m and m_n are 0, so every position is refused here, which also keeps the % and /
  // below from dividing by zero.
  if (tileChunkObj == nullptr || chunkPosID < 0 || int64_t{chunkPosID} >= int64_t{m_m} * m_n) return;
  // Positions count along x first. Position 5 on a map 4 chunks wide is column 1, row 1, so with 9
  // x 9 chunks ox = 9 and oy = 9. A map row is 36 cells long, and the chunk's first cell goes to
  // index 9 + 9 * 36 = 333.
  const int32_t ox = (chunkPosID % m_m) * m_w, oy = (chunkPosID / m_m) * m_h;
  const int64_t row = int64_t{m_w} * m_m;
  engine::Transform* chunk = tileChunkObj->transform();
  for (size_t k = 0; k < layerTileBase.size(); ++k) {
    // Layers are matched by sibling position and not by name, so a chunk's children must stand in
    // the same order as the map's.
    engine::Transform* child = chunk->GetChild(static_cast<int>(k));
    if (child == nullptr) {
      engine::Log::Warning("TileChunkMap.AddTileChunk: '" + tileChunkObj->name() + "' has no child at layer " +
                           std::to_string(k) + "; that layer is skipped");
      continue;
    }
    auto* source = child->gameObject()->GetComponent<engine::Tilemap>();
    // A layer skipped here or above keeps the cells an earlier chunk left at this place, unlike an
    // empty cell, which clears them.
    if (source == nullptr) continue;
    // Only the m_w x m_h cells from the chunk's origin are taken; tiles painted outside that area
    // are ignored.
    const std::vector<engine::Tile*> block = source->GetTilesBlock({{0, 0, 0}, {m_w, m_h, 1}});
    std::vector<engine::Tile*>& dest = layerTileBase[k];
    for (int32_t y = 0; y < m_h; ++y)
      for (int32_t x = 0; x < m_w; ++x) {
        engine::Tile* tile = block[static_cast<size_t>(x + y * m_w)];
        // Empty cells are copied too: a chunk added again over another clears what it lacks.
        if (tile != nullptr) {
          // The chunk's tile is replaced by the map's tile of the same name. A name not in
          // resTileBase gives an empty cell.
          auto found = mapName2TileBase.find(tile->name());
          tile = found != mapName2TileBase.end() ? found->second : nullptr;
        }
        dest[static_cast<size_t>((ox + x) + (oy + y) * row)] = tile;
      }
  }
}

// AddTileChunk changes only the arrays; the tilemaps change here. Children are found by position
// again, so their order must not change between Init and this call.
void TileChunkMap::PlantAllTiles() {
  engine::Transform* t = transform();
  for (size_t k = 0; k < layerTileBase.size(); ++k) {
    engine::Transform* child = t->GetChild(static_cast<int>(k));
    if (child == nullptr) continue;
    auto* map = child->gameObject()->GetComponent<engine::Tilemap>();
    if (map == nullptr) continue;
    // The area and the array length both come from the sizes Init stored, so they agree even if
    // mapSize has been edited since. Empty cells are written too and clear old tiles.
    map->SetTilesBlock({{0, 0, 0}, {m_w * m_m, m_h * m_n, 1}}, layerTileBase[k]);
  }
}

void TileChunkMap::ByNameInit() {
  // Called by name, a failed Init becomes a log entry, and the map keeps its earlier state. C++
  // callers of Init get the exception itself.
  try {
    Init();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void TileChunkMap::ByNameAdd(const std::string& text) {
  // Splitting at the last space lets PATH contain spaces: "Dungeon/Room A 5" gives "Dungeon/Room
  // A" and 5.
  const size_t space = text.find_last_of(' ');
  int32_t pos = 0;
  const char* first = space == std::string::npos ? nullptr : text.data() + space + 1;
  const char* last = text.data() + text.size();
  // The number must reach the end of the text: "5x" stops at the x and is refused, as is a text
  // ending in a space.
  if (first == nullptr || first == last || std::from_chars(first, last, pos).ptr != last) {
    engine::Log::Error("AddTileChunk(\"" + text + "\"): \"PATH chunkPosID\" expected");
    return;
  }
  const std::string path = text.substr(0, space);
  engine::GameObject* go = FindIncludingInactive(path);
  if (go == nullptr) {
    engine::Log::Error("AddTileChunk(\"" + text + "\"): no object at \"" + path + "\"");
    return;
  }
  // AddTileChunk ignores a bad position silently, so it is tested here first to log the reason.
  if (pos < 0 || int64_t{pos} >= int64_t{m_m} * m_n) {
    engine::Log::Error("AddTileChunk(\"" + text + "\"): chunk position " + std::to_string(pos) + " is outside the map" +
                       (layerTileBase.empty() ? " (Init has not run)" : ""));
    return;
  }
  AddTileChunk(go, pos);
}

void TileChunkMap::RegisterComponentType() {
  engine::ComponentType::Register<TileChunkMap>("TileChunkMap")
      .Requires<engine::Grid>()
      .Field("mapSize", &TileChunkMap::mapSize)
      .Field("tileChunkSize", &TileChunkMap::tileChunkSize)
      .Field("resTileBase", &TileChunkMap::resTileBase)
      .Method("Init", &TileChunkMap::ByNameInit)
      .Method("PlantAllTiles", &TileChunkMap::PlantAllTiles)
      .Method("AddTileChunk", &TileChunkMap::ByNameAdd);
}

}  // namespace Kestle::MapEditor
