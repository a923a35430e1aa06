// A whole tile map made of square chunks of cells, with tiles looked up by name; on a
// renderer that sorts cell by cell every written cell gets the depth z = x + y.
//
//   auto* tm = go->AddComponent<TilemapManager>();   // brings the Tilemap and its renderer
//   tm->resTileBase = {grass, sand};
//   tm->Init();                                     // 3 x 3 chunks of 9 x 9: 729 empty cells
//   tm->SetTile(3, 4, "grass");                     // (3, 4, 7) per cell, (3, 4, 0) in chunks
//   tm->GetTileName(3, 4);                          // "grass"
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3Int.h"
#include "engine/tilemaps/Tile.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"
#include "world/TilemapSaveData.h"

class TilemapManager : public engine::Behaviour {
 public:
  // The most cells a map (or one chunk) may hold: its arrays are sized from values the
  // scripts set.
  static constexpr int64_t kMaxCells = 1048576;

  engine::Vector2Int mapSize{3, 3};
  engine::Vector3Int tileChunkSize{9, 9, 1};
  std::vector<engine::Handle<engine::Tile>> resTileBase;

  void Init();
  void PlantTiles();
  void SetTile(int32_t x, int32_t y, const std::string& tileName);
  std::string GetTileName(int32_t x, int32_t y);
  void ClearTileChunk(int32_t xOrigin, int32_t yOrigin);

  engine::Tilemap* tilemap();
  engine::TilemapRenderer* tilemapRenderer();

  // The whole map, for a C++ filler (nothing in the program fills it): element X + Y * width.
  std::vector<engine::Tile*>& mutableTileData() { return tileData; }

  static void RegisterComponentType();

 private:
  friend class TilemapManagerAddressing;

  Kestle::MapEditor::TilemapScriptable* tilemapScriptable();
  bool perCell();
  // The depth a written cell gets: x + y per cell (saturated), 0 in chunk mode.
  int32_t DepthOf(int32_t x, int32_t y);

  void GetChunkOrigin(int32_t chunkPosID, int32_t& xOrigin, int32_t& yOrigin) const;
  void ChunkIndex2MapPos(int32_t chunkPosID, int32_t chunkIndex, int32_t& mapPosX, int32_t& mapPosY) const;
  int32_t ChunkIndex2MapIndex(int32_t chunkPosID, int32_t chunkIndex) const;
  engine::Vector3Int LocalPointIndex2PosOffset(int32_t index) const;

  engine::Handle<engine::Tilemap> m_tilemap;
  engine::Handle<engine::TilemapRenderer> m_tilemapRenderer;
  engine::Handle<Kestle::MapEditor::TilemapScriptable> m_scriptable;
  std::map<std::string, engine::Tile*> mapName2TileBase;
  std::vector<engine::Tile*> tileData;
  bool m_inited = false;
  // The map's extent when Init made tileData, so later changes of the sizes cannot make
  // PlantTiles read past it.
  int32_t m_width = 0;
  int32_t m_height = 0;
  engine::BoundsInt oneChunkBound;
};

// Test access to the private addressing helpers.
class TilemapManagerAddressing {
 public:
  static void GetChunkOrigin(const TilemapManager& m, int32_t id, int32_t& x, int32_t& y) { m.GetChunkOrigin(id, x, y); }
  static void ChunkIndex2MapPos(const TilemapManager& m, int32_t id, int32_t i, int32_t& x, int32_t& y) {
    m.ChunkIndex2MapPos(id, i, x, y);
  }
  static int32_t ChunkIndex2MapIndex(const TilemapManager& m, int32_t id, int32_t i) { return m.ChunkIndex2MapIndex(id, i); }
  static engine::Vector3Int LocalPointIndex2PosOffset(const TilemapManager& m, int32_t i) {
    return m.LocalPointIndex2PosOffset(i);
  }
  static size_t TileDataSize(const TilemapManager& m) { return m.tileData.size(); }
};
