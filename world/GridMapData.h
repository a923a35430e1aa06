// The layouts of the war-flag and beehive grid maps: points (a cell id and a tile index),
// layouts (a stage or beehive id and its points) and the data assets that hold them with the
// tiles they index. A cell id is x + 100 * y.
//
//   ".asset": {"type": "WarFlagDataMgr", "record": {"spriteTiles": ["flag", "grass"],
//       "m_stageData": [{"m_stageId": 7, "points": [{"pointID": 1203, "spriteID": 1}]}]}}
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Record.h"
#include "engine/tilemaps/Tile.h"

struct WarflagPoint : engine::Record {
  int32_t pointID = 0;
  int32_t spriteID = 0;
  WarflagPoint() = default;
  WarflagPoint(int32_t point, int32_t sprite) : pointID(point), spriteID(sprite) {}
  static void DescribeFields(engine::RecordFields<WarflagPoint>& f) {
    f.Field("pointID", &WarflagPoint::pointID).Field("spriteID", &WarflagPoint::spriteID);
  }
};

struct WarflagData : engine::Record {
  int32_t m_stageId = 0;
  std::vector<std::shared_ptr<WarflagPoint>> points;
  static void DescribeFields(engine::RecordFields<WarflagData>& f) {
    f.Field("m_stageId", &WarflagData::m_stageId).Field("points", &WarflagData::points);
  }
};

class WarFlagDataMgr : public engine::ScriptableObject, public engine::SceneAsset {
 public:
  WarFlagDataMgr() : ScriptableObject("WarFlagDataMgr") {}
  std::vector<engine::Handle<engine::Tile>> spriteTiles;
  std::vector<std::shared_ptr<WarflagData>> m_stageData;
  static void DescribeFields(engine::RecordFields<WarFlagDataMgr>& f) {
    f.Field("spriteTiles", &WarFlagDataMgr::spriteTiles).Field("m_stageData", &WarFlagDataMgr::m_stageData);
  }
};

struct BeehivePoint : engine::Record {
  int32_t pointID = 0;
  int32_t spriteID = 0;
  BeehivePoint() = default;
  BeehivePoint(int32_t point, int32_t sprite) : pointID(point), spriteID(sprite) {}
  static void DescribeFields(engine::RecordFields<BeehivePoint>& f) {
    f.Field("pointID", &BeehivePoint::pointID).Field("spriteID", &BeehivePoint::spriteID);
  }
};

struct BeehiveData : engine::Record {
  int32_t beehiveID = 0;
  std::vector<std::shared_ptr<BeehivePoint>> points;
  static void DescribeFields(engine::RecordFields<BeehiveData>& f) {
    f.Field("beehiveID", &BeehiveData::beehiveID).Field("points", &BeehiveData::points);
  }
};

class BeehiveDataMgr : public engine::ScriptableObject, public engine::SceneAsset {
 public:
  BeehiveDataMgr() : ScriptableObject("BeehiveDataMgr") {}
  std::vector<engine::Handle<engine::Tile>> spriteTiles;
  std::vector<std::shared_ptr<BeehiveData>> beehiveData;
  static void DescribeFields(engine::RecordFields<BeehiveDataMgr>& f) {
    f.Field("spriteTiles", &BeehiveDataMgr::spriteTiles).Field("beehiveData", &BeehiveDataMgr::beehiveData);
  }
};
