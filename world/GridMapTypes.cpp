// Registration of the grid maps' kinds.
#include "engine/core/ComponentType.h"
#include "world/GridMapData.h"
#include "world/WarFlagMapAsset.h"
#include "world/WarflagDataContainer.h"

// Makes the grid maps' data assets, containers and map components known to the engine by name.
void RegisterGridMapTypes() {
  // The name must match the "type" written in the asset's JSON.
  engine::ScriptableObject::RegisterClass<WarFlagDataMgr>("WarFlagDataMgr");
  engine::ScriptableObject::RegisterClass<BeehiveDataMgr>("BeehiveDataMgr");
  WarflagDataContainer::RegisterComponentType();
  BeehiveDataContainer::RegisterComponentType();
  // Field names are the keys for stored data, so renaming one cuts it off from existing data.
  engine::ComponentType::Register<WarFlagMapAsset>("WarFlagMapAsset")
      .Field("id", &WarFlagMapAsset::id)
      .Field("m_tileCellDatas", &WarFlagMapAsset::m_tileCellDatas);
  engine::ComponentType::Register<BeehiveMapAsset>("BeehiveMapAsset")
      .DisallowMultiple()
      .Field("id", &BeehiveMapAsset::id)
      .Field("size", &BeehiveMapAsset::size)
      .Field("lines", &BeehiveMapAsset::lines);
}
