// Registration of the grid-map containers.
#include "world/WarflagDataContainerWrap.h"

#include <stdexcept>
#include <string>

#include "engine/lua/ValueTypes.h"
#include "world/WarflagDataContainer.h"

namespace {
// A data asset of the wanted type, none for nil; another object is an error.
template <class T>
T* DataAssetOf(engine::Object* object, const char* type) {
  // Null comes back as null, so a script that assigns nil leaves the container's dataMgr empty;
  // CreateMap and PlantMap then clear the map, log an error and return.
  if (object == nullptr) return nullptr;
  // The cast tests the object's real type at run time, so an object of a class derived from T is
  // accepted too.
  if (auto* asset = dynamic_cast<T*>(object)) return asset;
  // Thrown before the setter assigns, so a rejected object leaves the earlier dataMgr in place.
  // For an object named 'hive' the text can read: dataMgr: 'hive' is not a WarFlagDataMgr.
  throw std::invalid_argument(std::string("dataMgr: '") + object->name() + "' is not a " + type);
}
}  // namespace

void WarflagDataContainerWrap::Register(const engine::lua::ModuleBuilder& module) {
  // The chain starts on a temporary copy of the caller's const builder. Methods are bound
  // directly, while dataMgr goes through a getter and setter pair: scripts see a plain
  // engine::Object, and the setter narrows it to the asset type.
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
           [](WarflagDataContainer& c, engine::Object* mgr) { c.dataMgr = DataAssetOf<WarFlagDataMgr>(mgr, "WarFlagDataMgr"); })
      .End();
}

void BeehiveDataContainerWrap::Register(const engine::lua::ModuleBuilder& module) {
  // The setter names BeehiveDataMgr both as the cast's target and as the text of its error, so the
  // two must change together.
  engine::lua::ModuleBuilder(module)
      .Class<BeehiveDataContainer, engine::Behaviour>("BeehiveDataContainer")
      .Func("GetCellCenterWorld", &BeehiveDataContainer::GetCellCenterWorld)
      .Func("WorldToCellPos", &BeehiveDataContainer::WorldToCellPos)
      .Func("SetTileDataColor", &BeehiveDataContainer::SetTileDataColor)
      .Func("PlantMap", &BeehiveDataContainer::PlantMap)
      .Var("dataMgr", [](BeehiveDataContainer& c) { return static_cast<engine::Object*>(c.dataMgr.get()); },
           [](BeehiveDataContainer& c, engine::Object* mgr) { c.dataMgr = DataAssetOf<BeehiveDataMgr>(mgr, "BeehiveDataMgr"); })
      .End();
}
