// Assembles dungeon chunks into whole-map layers and plants them: one layer per child of the
// map's object (in sibling order), each chunk's child at the same position feeding it.
//
//   auto* map = go->AddComponent<Kestle::MapEditor::TileChunkMap>();   // brings the Grid
//   map->resTileBase = {floor, wall};
//   map->Init();                        // one 36 x 36 array per child
//   map->AddTileChunk(chunkObject, 5);  // the chunk's cells at (9..17, 9..17)
//   map->PlantAllTiles();
// By name: "Init", "PlantAllTiles", and "AddTileChunk" with "PATH chunkPosID" (PATH from a
// root object, hidden objects included).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3Int.h"
#include "engine/tilemaps/Tile.h"

namespace Kestle::MapEditor {

class TileChunkMap : public engine::Behaviour {
 public:
  // The most cells one layer array may hold: the sizes come from scene data.
  static constexpr int64_t kMaxCells = 1048576;

  engine::Vector2Int mapSize{4, 4};
  engine::Vector3Int tileChunkSize{9, 9, 1};
  std::vector<engine::Handle<engine::Tile>> resTileBase;

  // Starts over on every call. Throws std::runtime_error on a repeated tile name or sizes
  // outside 1..kMaxCells cells; the map keeps its earlier state then.
  void Init();
  void AddTileChunk(engine::GameObject* tileChunkObj, int32_t chunkPosID);
  void PlantAllTiles();

  size_t layerCount() const { return layerTileBase.size(); }
  const std::vector<engine::Tile*>& layer(size_t k) const { return layerTileBase[k]; }

  static void RegisterComponentType();

 private:
  void ByNameInit();
  void ByNameAdd(const std::string& text);

  std::map<std::string, engine::Tile*> mapName2TileBase;
  std::vector<std::vector<engine::Tile*>> layerTileBase;
  // The sizes Init made the arrays with, so later changes cannot make a write leave them.
  int32_t m_w = 0, m_h = 0, m_m = 0, m_n = 0;
};

}  // namespace Kestle::MapEditor
