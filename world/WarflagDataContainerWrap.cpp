// Registration of the grid-map containers.
#include "world/WarflagDataContainerWrap.h"

#include "engine/lua/ValueTypes.h"
#include "world/WarflagDataContainer.h"

void WarflagDataContainerWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<WarflagDataContainer, engine::Behaviour>("WarflagDataContainer")
      .Func("CreateMap", &WarflagDataContainer::CreateMap)
      .Func("GetCellCenterWorld", &WarflagDataContainer::GetCellCenterWorld)
      .Func("WorldToCellPos", &WarflagDataContainer::WorldToCellPos)
      .Func("ResetOneTile", &WarflagDataContainer::ResetOneTile)
      .Func("SetOneTileFog", &WarflagDataContainer::SetOneTileFog)
      .Func("DeletaTileFog", &WarflagDataContainer::DeletaTileFog)
      .Func("SetTileObj", &WarflagDataContainer::SetTileObj)
      .Func("ClearAllTiles", &WarflagDataContainer::ClearAllTiles)
      .Func("DeleteTileObj", &WarflagDataContainer::DeleteTileObj)
      .Func("SetTileEnd", &WarflagDataContainer::SetTileEnd)
      .Var("dataMgr", [](WarflagDataContainer& c) { return static_cast<engine::Object*>(c.dataMgr.get()); },
           [](WarflagDataContainer& c, engine::Object* mgr) { c.dataMgr = dynamic_cast<WarFlagDataMgr*>(mgr); })
      .End();
}

void BeehiveDataContainerWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<BeehiveDataContainer, engine::Behaviour>("BeehiveDataContainer")
      .Func("GetCellCenterWorld", &BeehiveDataContainer::GetCellCenterWorld)
      .Func("WorldToCellPos", &BeehiveDataContainer::WorldToCellPos)
      .Func("SetTileDataColor", &BeehiveDataContainer::SetTileDataColor)
      .Func("PlantMap", &BeehiveDataContainer::PlantMap)
      .Var("dataMgr", [](BeehiveDataContainer& c) { return static_cast<engine::Object*>(c.dataMgr.get()); },
           [](BeehiveDataContainer& c, engine::Object* mgr) { c.dataMgr = dynamic_cast<BeehiveDataMgr*>(mgr); })
      .End();
}
