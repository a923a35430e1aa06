// The world presentation's registrations, in one list.
#include "world/WorldTypes.h"

#include "engine/core/ComponentType.h"
#include "engine/tilemaps/TilemapTypes.h"
#include "world/CityOutHelper.h"
#include "world/FogArea.h"
#include "world/RainManager.h"
#include "world/TerrainBrush.h"
#include "world/TileContainer.h"
#include "world/TilemapManager.h"
#include "world/TilemapSaveData.h"
#include "world/WarFlagMapAsset.h"
#include "world/WaterSurfaces.h"

// Registers the tile-map kinds first and then the types of the maps, city outskirts, fog, water,
// rain and terrain, partly through group functions and partly type by type.
void RegisterWorldTypes() {
  // Comes first because the map types below build on these kinds.
  engine::TilemapTypes::Register();
  Kestle::MapEditor::RegisterTilemapSaveData();
  TilemapManager::RegisterComponentType();
  TileContainer::RegisterComponentType();
  RegisterGridMapTypes();
  RegisterCityOutTypes();
  Pelkar::Environment::FogArea::RegisterComponentType();
  // Registered in place, with its full name given here and no fields or options chained on, unlike
  // its neighbours, which register themselves.
  engine::ComponentType::Register<Pelkar::Environment::FogAreaDepth>("Pelkar.Environment.FogAreaDepth");
  Pelkar::Environment::FogSetting::RegisterComponentType();
  Pelkar::Environment::WaterFarAway::RegisterComponentType();
  CityInWater::RegisterComponentType();
  CityOutWater::RegisterComponentType();
  RegisterRainTypes();
  engine::Terrain::RegisterTypes();
  TerrainBrush::RegisterComponentType();
  TerrainAdvancedBrush::RegisterComponentType();
}
