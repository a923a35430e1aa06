// Keeps the list of dungeon chunks placed under its object: makes, clones, deletes, renumbers,
// shows and rotates them, finds repeated chunk ids and derives each chunk's exits and collider
// grid. The list is rebuilt from the scene when the component wakes.
//
//   auto* mgr = root->AddComponent<Kestle::MapEditor::DungeonMapDataManager>();
//   engine::GameObject* go = mgr->OnNewTileChunk(12);          // listed, inactive
//   mgr->RotateTileChunk(go->GetComponent<TileChunk>(), 90);   // tiles, routes, definitions
//   mgr->GetTileChunkAdjacencyData();                          // throws on a chunk without "wall"
// Scene buttons call the by-name forms, whose text holds integers (a chunk by list position):
//   {"target": {"path": "Chunks"}, "method": "RotateTileChunk", "argument": "0 90"}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tools/dungeon/TileChunk.h"

namespace Kestle::MapEditor {

class DungeonMapDataManager : public engine::Behaviour {
 public:
  // Cells across, down, and the depth of every chunk.
  static constexpr int kWidth = 9;
  static constexpr int kHeight = 9;
  static constexpr int kCells = kWidth * kHeight;

  std::vector<engine::Handle<TileChunk>> tileChunkList;
  std::vector<int32_t> repeatedTileChunkID;

  void ReInit();
  engine::GameObject* OnNewTileChunk(int32_t chunkID);
  engine::GameObject* CloneTileChunk(TileChunk* chunk);
  void OnDeleteTileChunk(TileChunk* chunk);
  void OnTileChunkOrderChanged(int32_t oldOrder, int32_t newOrder);
  void OnTileChunkSelected(TileChunk* chunk, int32_t layerIndex, bool onlyShowSelectLayer, bool showDebugDraw);
  void CheckRepeatedTileID();
  int32_t TransformPosIndexByRotation(int32_t posIndex, int32_t rotateNum);
  void RotateTileChunk(TileChunk* chunk, int32_t degree);
  // Both throw std::runtime_error naming the chunk id and the child when a listed chunk
  // lacks its "wall" or "collider" tilemap. Destroyed entries are skipped.
  std::vector<TileChunkAdjacencyData> GetTileChunkAdjacencyData() const;
  std::vector<TileChunkColliderData> GetTileChunkColliderData() const;

  static void RegisterComponentType();

 protected:
  void Awake() override { ReInit(); }

 private:
  // The by-name forms: a text that does not parse, or names no live chunk, is an error
  // line naming the method and the text, and nothing changes.
  void ByNameNew(const std::string& text);
  void ByNameClone(const std::string& text);
  void ByNameDelete(const std::string& text);
  void ByNameOrderChanged(const std::string& text);
  void ByNameSelected(const std::string& text);
  void ByNameRotate(const std::string& text);
  void ByNameRepeated();
  void ByNameAdjacency();
  void ByNameCollider();

  TileChunk* ChunkAt(const char* method, const std::string& text, int64_t position);
};

// The texts the by-name summaries log, one JSON document each.
std::string AdjacencyJson(const std::vector<TileChunkAdjacencyData>& data);
std::string ColliderJson(const std::vector<TileChunkColliderData>& data);

}  // namespace Kestle::MapEditor
