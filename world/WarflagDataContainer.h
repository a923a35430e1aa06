// The war-flag grid map: plants a stage's layout on the tile map of its object, answers cell
// and world-position questions, fogs single cells and marks the end cell.
//
//   auto* wf = go->AddComponent<WarflagDataContainer>();   // beside a Tilemap
//   wf->dataMgr = mgr;
//   wf->CreateMap(7);            // the first layout of stage 7
//   wf->SetOneTileFog(1203);     // cell (3, 12) in its tile's colour at alpha 0.5
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tilemaps/Tilemap.h"
#include "world/GridMapData.h"

class WarflagDataContainer : public engine::Behaviour {
 public:
  engine::Handle<WarFlagDataMgr> dataMgr;

  void CreateMap(int32_t mapId);
  engine::Vector3 GetCellCenterWorld(int32_t x, int32_t y);
  void WorldToCellPos(float wPosX, float wPosY, int32_t* cellX, int32_t* cellY);
  void SetOneTileFog(int32_t pointid);
  void DeletaTileFog(int32_t pointid);
  void SetTileEnd(int32_t pointid);
  void ClearAllTiles();
  void ResetOneTile(int32_t pointid) { (void)pointid; }
  void SetTileObj(int32_t tileObjectType) { (void)tileObjectType; }
  void DeleteTileObj(int32_t tileObjectType) { (void)tileObjectType; }

  static void RegisterComponentType();

 private:
  engine::Tilemap* Map();
  void SetFogAlpha(const char* what, int32_t pointid, float alpha);
  engine::Handle<engine::Tilemap> m_tilemap;
};

class BeehiveDataContainer : public engine::Behaviour {
 public:
  engine::Handle<BeehiveDataMgr> dataMgr;

  void PlantMap(int32_t beehiveID);
  engine::Vector3 GetCellCenterWorld(int32_t x, int32_t y);
  void WorldToCellPos(float wPosX, float wPosY, int32_t* cellX, int32_t* cellY);
  void SetTileDataColor(int32_t x, int32_t y, engine::Color color);

  static void RegisterComponentType();

 private:
  engine::Tilemap* Map();
  engine::Handle<engine::Tilemap> m_tilemap;
};
