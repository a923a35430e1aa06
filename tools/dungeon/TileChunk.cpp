// The chunk, its marker, the grid set-up and their registration.
#include "tools/dungeon/TileChunk.h"

#include "engine/core/ComponentType.h"
#include "engine/tilemaps/Grid.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"
#include "engine/tilemaps/TilemapTypes.h"
#include "tools/dungeon/DungeonMapDataManager.h"
#include "tools/dungeon/TileChunkMap.h"

namespace Kestle::MapEditor {

// Completes the objects the chunk tool works on and registers their component types. This method
// walks the shared layer table and adds only the child, tilemap or renderer that is missing, so it
// can run again on a loaded chunk without doubling its children. LayerChild and LayerMap find
// those children by name, and the manager's Init treats the grid in the same add-if-missing way.
// RegisterDungeonTypes gathers the registrations of the whole tool in one call.
void TileChunk::Init(int32_t chunkId, int32_t chunkOrder, engine::Vector2 size) {
  id = chunkId;
  order = chunkOrder;
  tileChunkSize = size;
  const std::vector<TileMapLayer>& table = TileChunkManager::layers();
  for (size_t k = 0; k < table.size(); ++k) {
    engine::GameObject* child = LayerChild(table[k].name);
    if (child == nullptr) {
      child = engine::GameObject::Create(table[k].name, transform());
      child->transform()->set_localPosition({0, 0, 0});
    }
    auto* map = child->GetComponent<engine::Tilemap>();
    if (map == nullptr) map = child->AddComponent<engine::Tilemap>();
    map->orientation = engine::Grid::Orientation::XZ;
    // The settings below go only to a renderer made here; one already present keeps its own. Row 0
    // of the table gets sorting order 0, a row 1 would get 10.
    if (child->GetComponent<engine::TilemapRenderer>() == nullptr) {
      auto* renderer = child->AddComponent<engine::TilemapRenderer>();
      renderer->maxChunkCount = 4;
      renderer->sortOrder = engine::TilemapRenderer::SortOrder::TopRight;
      renderer->set_sortingOrder(static_cast<int>(10 * k));
    }
  }
}

engine::GameObject* TileChunk::LayerChild(const std::string& name) const {
  engine::Transform* child = transform()->Find(name);
  return child != nullptr ? child->gameObject() : nullptr;
}

// nullptr covers two cases: no child of that name, or a child without a tilemap.
engine::Tilemap* TileChunk::LayerMap(const std::string& name) const {
  engine::GameObject* child = LayerChild(name);
  return child != nullptr ? child->GetComponent<engine::Tilemap>() : nullptr;
}

const std::vector<TileMapLayer>& TileChunkManager::layers() {
  // Built on the first call and then shared. Its single row means that Init makes a "collider"
  // child and no "wall".
  static const std::vector<TileMapLayer> table{{"collider", TileMapType::BLOCK, false}};
  return table;
}

void TileChunkManager::Init(engine::Vector2 cellSize) {
  auto* grid = gameObject()->GetComponent<engine::Grid>();
  if (grid == nullptr) grid = gameObject()->AddComponent<engine::Grid>();
  // Set on an existing grid too, so an earlier layout and cell size are overwritten.
  grid->cellLayout = engine::Grid::CellLayout::Isometric;
  grid->cellSize = {cellSize.x, cellSize.y, 0};
}

void TileChunk::RegisterComponentType() {
  // The strings are the keys under "fields" in a file, as in {"id": 5}. "ratation" must keep its
  // spelling to match the files that use it.
  engine::ComponentType::Register<TileChunk>("TileChunk")
      .Field("id", &TileChunk::id)
      .Field("order", &TileChunk::order)
      .Field("tileChunkSize", &TileChunk::tileChunkSize)
      .Field("ratation", &TileChunk::ratation)
      .Field("roomConfig", &TileChunk::roomConfig)
      .Field("roomConfigIndex", &TileChunk::roomConfigIndex)
      .Field("routes", &TileChunk::routes)
      .Field("posDefs", &TileChunk::posDefs);
}

void TileChunkDebugDraw::RegisterComponentType() {
  engine::ComponentType::Register<TileChunkDebugDraw>("TileChunkDebugDraw").Requires<TileChunk>();
}

void TileChunkManager::RegisterComponentType() {
  engine::ComponentType::Register<TileChunkManager>("TileChunkManager").Field("model", &TileChunkManager::model);
}

void RegisterDungeonTypes() {
  // Template files name "Tilemap" components beside the tool's own, so the engine's tilemap types
  // are registered as well.
  engine::TilemapTypes::Register();
  TileChunk::RegisterComponentType();
  TileChunkDebugDraw::RegisterComponentType();
  TileChunkManager::RegisterComponentType();
  DungeonMapDataManager::RegisterComponentType();
  TileChunkMap::RegisterComponentType();
}

}  // namespace Kestle::MapEditor
