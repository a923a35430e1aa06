// Editing-time grid-map components: the war-flag map's cell records with their type colours,
// and the beehive map's lines. No run-time code reads them.
//
//   WarFlagMapAsset::EncodeCellPos2ID(3, 12);                     // 1203
//   WarFlagMapAsset::m_typeColor.at(WarFlagMapAsset::TileObjectType::TileObjectType_Tower);  // red
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Record.h"
#include "engine/math/Color.h"
#include "world/GridMapCells.h"

// Holds the data of two grid maps: cells with an object type and a tile type for one, coloured
// lines for the other. The records list their fields for the engine in DescribeFields, and the
// components own them through shared pointers. Both components pass cell positions through
// GridMapCells, so an id means the same cell in either.
class WarFlagMapAsset : public engine::Behaviour {
 public:
  // Each value has an entry in m_typeColor. A new value needs one too, or looking it up with at()
  // throws std::out_of_range.
  enum class TileObjectType : int32_t {
    TileObjectType_None = 0,
    TileObjectType_Monster = 1,
    TileObjectType_BoxReward = 2,
    TileObjectType_Tower = 3,
    TileObjectType_Assassin = 4,
    TileObjectType_SpringWater = 5,
    TileObjectType_Parry = 6,
  };
  enum class TileType : int32_t { Tile_Normal = 0, Tile_Begin = 1, Tile_End = 2, Tile_None = 3 };

  struct TileCellData : engine::Record {
    int32_t tileId = 0;
    std::vector<int32_t> roumdTile;
    TileObjectType objectType = TileObjectType::TileObjectType_None;
    TileType tileType = TileType::Tile_Normal;
    bool havefog = false;
    // Only members listed here are known to the engine as fields. The strings are the names in the
    // record, so roumdTile has to keep its spelling to match data stored under it.
    static void DescribeFields(engine::RecordFields<TileCellData>& f) {
      f.Field("tileId", &TileCellData::tileId)
          .Field("roumdTile", &TileCellData::roumdTile)
          .Field("objectType", &TileCellData::objectType)
          .Field("tileType", &TileCellData::tileType)
          .Field("havefog", &TileCellData::havefog);
    }
  };

  // Being inline, the map is defined here once for the whole program and needs no definition in a
  // .cpp. It is filled during static initialisation, so initialisers of globals elsewhere should
  // not rely on it.
  static inline const std::map<TileObjectType, engine::Color> m_typeColor = {
      {TileObjectType::TileObjectType_None, {1, 1, 1, 1}},
      {TileObjectType::TileObjectType_Monster, {1, 0.9215686f, 0.0156863f, 1}},
      {TileObjectType::TileObjectType_BoxReward, {0, 1, 0, 1}},
      {TileObjectType::TileObjectType_Tower, {1, 0, 0, 1}},
      {TileObjectType::TileObjectType_Assassin, {0, 1, 1, 1}},
      {TileObjectType::TileObjectType_SpringWater, {0, 0, 1, 1}},
      {TileObjectType::TileObjectType_Parry, {0, 0, 0, 1}},
  };

  int32_t id = 0;
  std::vector<std::shared_ptr<TileCellData>> m_tileCellDatas;

  static int32_t EncodeCellPos2ID(int32_t x, int32_t y) { return GridMapCells::Encode(x, y); }
  // Undoes the encoding and returns the position through x and y.
  static void DecodeID2CellPos(int32_t id, int32_t& x, int32_t& y) { GridMapCells::Decode(id, x, y); }
};

enum class LineColor : int32_t { BLUE = 0, YELLOW = 1 };

struct TowerMapLine : engine::Record {
  int32_t beginID = 0;
  int32_t endID = 0;
  LineColor color = LineColor::BLUE;
  // A member added to the line has to be added here as well to become a field of the record.
  static void DescribeFields(engine::RecordFields<TowerMapLine>& f) {
    f.Field("beginID", &TowerMapLine::beginID).Field("endID", &TowerMapLine::endID).Field("color", &TowerMapLine::color);
  }
};

class BeehiveMapAsset : public engine::Behaviour {
 public:
  int32_t id = 0;
  float size = 1;
  std::vector<std::shared_ptr<TowerMapLine>> lines;

  // Uses the same encoding as WarFlagMapAsset; changing one of them alone would make their ids
  // disagree.
  static int32_t EncodeCellPos2ID(int32_t x, int32_t y) { return GridMapCells::Encode(x, y); }
  static void DecodeID2CellPos(int32_t id, int32_t& x, int32_t& y) { GridMapCells::Decode(id, x, y); }
};

// Registers the grid maps' data-asset types and component types.
void RegisterGridMapTypes();
