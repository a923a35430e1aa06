// The world presentation's registrations, in one list.
#include "world/WorldTypes.h"

#include "engine/tilemaps/TilemapTypes.h"
#include "world/TileContainer.h"
#include "world/TilemapManager.h"
#include "world/TilemapSaveData.h"
#include "world/WarFlagMapAsset.h"

void RegisterWorldTypes() {
  engine::TilemapTypes::Register();
  Kestle::MapEditor::RegisterTilemapSaveData();
  TilemapManager::RegisterComponentType();
  TileContainer::RegisterComponentType();
  RegisterGridMapTypes();
}
