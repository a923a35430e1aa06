// One dungeon chunk of 9 x 9 tiles and what sits beside it: the layer table, the marker that
// selection switches, the isometric grid set-up, and the per-chunk summaries the manager
// derives (exits of the "wall" layer, blocked cells of the "collider" layer).
//
//   auto* chunk = go->AddComponent<Kestle::MapEditor::TileChunk>();
//   chunk->Init(7, 0, {9, 9});      // makes the "collider" child with its tilemap and renderer
//   manager->AddComponent<Kestle::MapEditor::TileChunkManager>()->Init({1, 0.5f});
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "world/TilemapSaveData.h"

namespace engine {
class Tilemap;
}

namespace Kestle::MapEditor {

enum class TileMapType : int32_t { EMPTY = 0, BLOCK = 1, SP = 2, FLAG = 3, INVALID = 7 };

// A row of the layer table: the name of the chunk's child that carries the layer.
struct TileMapLayer {
  std::string name;
  TileMapType type = TileMapType::EMPTY;
  bool isBump = false;
};

struct TileAdjacencyData {
  uint8_t exitMask = 0;  // 1 row y = 8, 2 column x = 0, 4 row y = 0, 8 column x = 8
};
struct TileChunkAdjacencyData {
  int32_t chunkID = 0;
  TileAdjacencyData tileAdjacencyData;
};

struct TileColliderData {
  uint8_t type = 0;  // 1 blocked, 0 free
};
struct TileChunkColliderData {
  int32_t chunkID = 0;
  std::array<TileColliderData, 81> tileColliderDataArray{};
};

class TileChunk : public engine::Behaviour {
 public:
  int32_t id = 0;
  int32_t order = -1;
  engine::Vector2 tileChunkSize{0, 0};
  float ratation = 0;  // accumulated rotation, degrees
  int32_t roomConfig = 0;
  int32_t roomConfigIndex = 0;
  std::vector<std::shared_ptr<TileChunkRoute>> routes;
  std::vector<std::shared_ptr<TileChunkPosDef>> posDefs;

  // Stores the three values and makes sure every layer of the table has its child with a
  // tilemap (flat in X-Z) and a renderer (sorting order 10 per layer row).
  void Init(int32_t chunkId, int32_t chunkOrder, engine::Vector2 size);

  // The child carrying a layer, or nullptr.
  engine::GameObject* LayerChild(const std::string& name) const;
  // Its tilemap, or nullptr.
  engine::Tilemap* LayerMap(const std::string& name) const;

  static void RegisterComponentType();
};

// A marker beside a TileChunk; selection switches it on and off.
class TileChunkDebugDraw : public engine::Behaviour {
 public:
  static void RegisterComponentType();
};

class TileChunkManager : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> model;  // for the editing interface; not read here

  // The shared layer table.
  static const std::vector<TileMapLayer>& layers();

  // Puts an isometric grid of cellSize on this object (added when missing).
  void Init(engine::Vector2 cellSize);

  static void RegisterComponentType();
};

// Registers every component type of the chunk tool.
void RegisterDungeonTypes();

}  // namespace Kestle::MapEditor
