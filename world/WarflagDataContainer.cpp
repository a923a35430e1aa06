// The war-flag and beehive grid maps.
#include "world/WarflagDataContainer.h"

#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/GridMapCells.h"

namespace {

// Both grid maps work alike: a call by id empties the object's Tilemap and plants the first layout
// in the data asset whose id matches, and later calls convert between cells and world positions or
// recolour single cells. Each operation on the map goes through Map() and so through this lookup,
// which finds the Tilemap on first use and keeps it in the caller's handle. An object without a
// Tilemap makes the lookup throw. Recolouring needs no layout data, only the Tilemap.
engine::Tilemap* FindMap(engine::Behaviour& owner, engine::Handle<engine::Tilemap>& kept) {
  if (!kept) kept = owner.gameObject()->GetComponent<engine::Tilemap>();
  if (!kept) throw std::logic_error("no Tilemap on '" + owner.gameObject()->name() + "'");
  return kept.get();
}

void CellOfWorld(engine::Tilemap& map, float x, float y, int32_t* cellX, int32_t* cellY) {
  const engine::Vector3Int cell = map.WorldToCell({x, y, 0});
  // Either pointer may be null when the caller wants just one coordinate.
  if (cellX) *cellX = cell.x;
  if (cellY) *cellY = cell.y;
}

}  // namespace

// -- War flags ------------------------------------------------------------------------------

engine::Tilemap* WarflagDataContainer::Map() { return FindMap(*this, m_tilemap); }

void WarflagDataContainer::CreateMap(int32_t mapId) {
  engine::Tilemap* map = Map();
  // Cleared before any check, so a missing data source or an unknown id leaves an empty map, not
  // the previous stage.
  map->ClearAllTiles();
  WarFlagDataMgr* mgr = dataMgr.get();
  if (mgr == nullptr) {
    engine::Log::Error("warFlagDataMgr is null", this);
    return;
  }
  for (const auto& layout : mgr->m_stageData) {
    // Null entries are skipped and the first match wins: with two layouts for stage 7, the later
    // one is not planted.
    if (layout && layout->m_stageId == mapId) {
      GridMapCells::Plant(*map, layout->points, mgr->spriteTiles);
      return;
    }
  }
  engine::Log::Error("stageId: " + std::to_string(mapId) + " cannot find", this);
}

engine::Vector3 WarflagDataContainer::GetCellCenterWorld(int32_t x, int32_t y) {
  return Map()->GetCellCenterWorld({x, y, 0});
}

void WarflagDataContainer::WorldToCellPos(float wPosX, float wPosY, int32_t* cellX, int32_t* cellY) {
  CellOfWorld(*Map(), wPosX, wPosY, cellX, cellY);
}

// Fog belongs to the cell: it takes its tile's colour with the given alpha, and the tile
// asset, which other cells share, is left alone.
void WarflagDataContainer::SetFogAlpha(const char* what, int32_t pointid, float alpha) {
  engine::Tilemap* map = Map();
  const engine::Vector3Int cell = GridMapCells::CellOf(pointid);
  engine::Tile* tile = map->GetTile(cell);
  // The fog colour is derived from the tile, so a cell without one is an error here; SetTileEnd
  // has no such check.
  if (tile == nullptr)
    throw std::invalid_argument(std::string(what) + ": cell " + std::to_string(pointid) + " (" +
                                std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") has no tile");
  // The base is the tile's colour, not the cell's present one, so fogging a cell that SetTileEnd
  // painted red, or lifting its fog, replaces the red.
  engine::Color c = tile->color;
  c.a = alpha;
  map->SetColor(cell, c);
}

void WarflagDataContainer::SetOneTileFog(int32_t pointid) { SetFogAlpha("SetOneTileFog", pointid, 0.5f); }
// Alpha becomes 1 even where the tile's own colour has a lower one.
void WarflagDataContainer::DeletaTileFog(int32_t pointid) { SetFogAlpha("DeletaTileFog", pointid, 1.0f); }

void WarflagDataContainer::SetTileEnd(int32_t pointid) { Map()->SetColor(GridMapCells::CellOf(pointid), {1, 0, 0, 1}); }

void WarflagDataContainer::ClearAllTiles() { Map()->ClearAllTiles(); }

void WarflagDataContainer::RegisterComponentType() {
  engine::ComponentType::Register<WarflagDataContainer>("WarflagDataContainer")
      .DisallowMultiple()
      .Field("dataMgr", &WarflagDataContainer::dataMgr);
}

// -- Beehives -------------------------------------------------------------------------------

engine::Tilemap* BeehiveDataContainer::Map() { return FindMap(*this, m_tilemap); }

void BeehiveDataContainer::PlantMap(int32_t beehiveID) {
  engine::Tilemap* map = Map();
  // As in CreateMap, the old cells go first, so both error paths below end with an empty map.
  map->ClearAllTiles();
  BeehiveDataMgr* mgr = dataMgr.get();
  if (mgr == nullptr) {
    engine::Log::Error("data source is null", this);
    return;
  }
  for (const auto& layout : mgr->beehiveData) {
    if (layout && layout->beehiveID == beehiveID) {
      GridMapCells::Plant(*map, layout->points, mgr->spriteTiles);
      return;
    }
  }
  engine::Log::Error("beehive id " + std::to_string(beehiveID) + " cannot find", this);
}

engine::Vector3 BeehiveDataContainer::GetCellCenterWorld(int32_t x, int32_t y) {
  return Map()->GetCellCenterWorld({x, y, 0});
}

void BeehiveDataContainer::WorldToCellPos(float wPosX, float wPosY, int32_t* cellX, int32_t* cellY) {
  CellOfWorld(*Map(), wPosX, wPosY, cellX, cellY);
}

// The cell is given by x and y, not by a pointid, and the colour's alpha is passed on as it is.
void BeehiveDataContainer::SetTileDataColor(int32_t x, int32_t y, engine::Color color) {
  Map()->SetColor({x, y, 0}, color);
}

void BeehiveDataContainer::RegisterComponentType() {
  engine::ComponentType::Register<BeehiveDataContainer>("BeehiveDataContainer")
      .DisallowMultiple()
      .Requires<engine::Tilemap>()
      .Field("dataMgr", &BeehiveDataContainer::dataMgr);
}
