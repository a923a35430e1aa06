// The saved tile-chunk records of the dungeon map tool: routes and position definitions of a
// chunk, one chunk's saved data, the data asset holding them and the component that carries
// it on a map's object.
//
//   ".asset": {"type": "TilemapScriptable", "record": {"width": 9, "height": 9, "datas": [
//       {"chunkID": 4, "rotation": 90, "routes": [{"route_type": 1, "pos": [0, 1, 10]}]}]}}
//   scene data: {"type": "TilemapScriptableContainer", "fields": {"tilemapScriptable": "Dungeon1"}}
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumFieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Record.h"

namespace Kestle::MapEditor {

enum class ROUTE_TYPE : int32_t { FIXED = 0, RANDOM = 1 };
enum class ROTATION_TYPE : int32_t { FIXED = 0, CHANGE = 1 };

// A route through a chunk: cell indices (i is cell (i mod 9, i div 9)) in order.
struct TileChunkRoute : engine::Record {
  ROUTE_TYPE route_type = ROUTE_TYPE::FIXED;
  std::vector<int32_t> pos;
  static void DescribeFields(engine::RecordFields<TileChunkRoute>& f) {
    f.Field("route_type", &TileChunkRoute::route_type).Field("pos", &TileChunkRoute::pos);
  }
};

struct TileChunkPosDef : engine::Record {
  int32_t pos = 0;
  int32_t rotation = 0;  // degrees
  ROTATION_TYPE rotation_type = ROTATION_TYPE::FIXED;
  static void DescribeFields(engine::RecordFields<TileChunkPosDef>& f) {
    f.Field("pos", &TileChunkPosDef::pos)
        .Field("rotation", &TileChunkPosDef::rotation)
        .Field("rotation_type", &TileChunkPosDef::rotation_type);
  }
};

struct TilemapSaveData : engine::Record {
  int32_t chunkID = 0;
  float rotation = 0;
  int32_t roomConfig = 0;
  std::vector<int32_t> height;
  std::vector<int32_t> border;
  std::vector<std::shared_ptr<TileChunkRoute>> routes;
  std::vector<std::shared_ptr<TileChunkPosDef>> posDefs;
  static void DescribeFields(engine::RecordFields<TilemapSaveData>& f) {
    f.Field("chunkID", &TilemapSaveData::chunkID)
        .Field("rotation", &TilemapSaveData::rotation)
        .Field("roomConfig", &TilemapSaveData::roomConfig)
        .Field("height", &TilemapSaveData::height)
        .Field("border", &TilemapSaveData::border)
        .Field("routes", &TilemapSaveData::routes)
        .Field("posDefs", &TilemapSaveData::posDefs);
  }
};

// The saved chunks of one map. The writer and the reader of these records belong to the map
// tool; the two operations are its hooks and do nothing here.
class TilemapScriptable : public engine::ScriptableObject, public engine::SceneAsset {
 public:
  TilemapScriptable() : ScriptableObject("TilemapScriptable") {}

  int32_t width = 9;
  int32_t height = 9;
  std::vector<std::shared_ptr<TilemapSaveData>> datas;

  void InitForSave(int32_t pieceNum) { (void)pieceNum; }
  void SaveSingleTileChunkData(engine::GameObject* tilemapChunk, int32_t index) {
    (void)tilemapChunk;
    (void)index;
  }

  static void DescribeFields(engine::RecordFields<TilemapScriptable>& f) {
    f.Field("width", &TilemapScriptable::width)
        .Field("height", &TilemapScriptable::height)
        .Field("datas", &TilemapScriptable::datas);
  }
};

// Carries a map's saved chunks on its object (at most one per object).
class TilemapScriptableContainer : public engine::Behaviour {
 public:
  engine::Handle<TilemapScriptable> tilemapScriptable;
};

// Registers the records' data-asset type and the container's component type.
void RegisterTilemapSaveData();

}  // namespace Kestle::MapEditor

template <>
struct engine::FieldTraits<Kestle::MapEditor::ROUTE_TYPE> : engine::EnumFieldTraits<Kestle::MapEditor::ROUTE_TYPE, 1> {};
template <>
struct engine::FieldTraits<Kestle::MapEditor::ROTATION_TYPE>
    : engine::EnumFieldTraits<Kestle::MapEditor::ROTATION_TYPE, 1> {};
