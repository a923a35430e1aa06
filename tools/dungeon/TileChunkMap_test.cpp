// Whole-map assembly: where a chunk's cells land, the map's own tiles by name, the layers a
// chunk lacks, planting, and a repeated tile name.
#include "tools/dungeon/TileChunkMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/tilemaps/Grid.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"
#include "tools/dungeon/TileChunk.h"

namespace Kestle::MapEditor {
namespace {

using engine::GameObject;

engine::Tile* MakeTile(const std::string& name) {
  static std::vector<std::unique_ptr<engine::Tile>> owned;
  owned.push_back(std::make_unique<engine::Tile>());
  owned.back()->set_name(name);
  return owned.back().get();
}

class TileChunkMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDungeonTypes();
    GameObject* go = GameObject::Create("Map");
    map = go->AddComponent<TileChunkMap>();
    for (const char* layer : {"collider", "wall"}) {
      GameObject* child = GameObject::Create(layer, go->transform());
      child->AddComponent<engine::Tilemap>();
      child->AddComponent<engine::TilemapRenderer>();
    }
    map->resTileBase = {mapStone, mapMoss};
  }
  // A chunk whose children (in order) paint every cell with the given tiles.
  GameObject* Chunk(std::vector<engine::Tile*> layers) {
    GameObject* go = GameObject::Create("chunk");
    for (engine::Tile* tile : layers) {
      auto* m = GameObject::Create("layer", go->transform())->AddComponent<engine::Tilemap>();
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) m->SetTile({x, y, 0}, tile);
    }
    return go;
  }
  engine::Tilemap* Layer(int k) { return map->transform()->GetChild(k)->gameObject()->GetComponent<engine::Tilemap>(); }

  engine::Player player;
  TileChunkMap* map = nullptr;
  engine::Tile* mapStone = MakeTile("stone");
  engine::Tile* mapMoss = MakeTile("moss");
  // The chunks' own tiles: the map swaps in its tiles of the same names.
  engine::Tile* stone = MakeTile("stone");
  engine::Tile* moss = MakeTile("moss");
  engine::Tile* lava = MakeTile("lava");
};

TEST_F(TileChunkMapTest, AChunkFillsItsPlaceInEveryLayerWithTheMapsTiles) {
  EXPECT_NE(map->gameObject()->GetComponent<engine::Grid>(), nullptr);
  map->Init();
  ASSERT_EQ(map->layerCount(), 2u);
  EXPECT_EQ(map->layer(0).size(), 36u * 36u);
  auto* renderer = map->transform()->GetChild(0)->gameObject()->GetComponent<engine::TilemapRenderer>();
  EXPECT_FALSE(renderer->allowOcclusionWhenDynamic);
  EXPECT_EQ(renderer->chunkSize, (engine::Vector3Int{9, 9, 1}));

  GameObject* chunk = Chunk({stone, lava});
  map->AddTileChunk(chunk, 16);  // outside a 4 x 4 map
  map->AddTileChunk(chunk, -1);
  map->AddTileChunk(nullptr, 0);
  for (const auto& cell : map->layer(0)) EXPECT_EQ(cell, nullptr);

  map->AddTileChunk(chunk, 5);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      const bool inside = x >= 9 && x <= 17 && y >= 9 && y <= 17;
      ASSERT_EQ(map->layer(0)[x + 36 * y], inside ? mapStone : nullptr) << x << "," << y;
      ASSERT_EQ(map->layer(1)[x + 36 * y], nullptr);  // "lava" is not the map's
    }

  map->PlantAllTiles();
  EXPECT_EQ(Layer(0)->GetTile({9, 17, 0}), mapStone);
  EXPECT_EQ(Layer(0)->cellCount(), 81u);
  EXPECT_EQ(Layer(1)->cellCount(), 0u);

  // Empty cells are copied: a chunk without tiles over the same place clears it.
  map->AddTileChunk(Chunk({nullptr, moss}), 5);
  map->PlantAllTiles();
  EXPECT_EQ(Layer(0)->cellCount(), 0u);
  EXPECT_EQ(Layer(1)->GetTile({13, 13, 0}), mapMoss);
}

TEST_F(TileChunkMapTest, MissingLayersAreSkippedAndInitStartsOver) {
  map->Init();
  engine::ScopedLogCapture capture;
  map->AddTileChunk(Chunk({moss}), 0);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'chunk' has no child at layer 1"));
  EXPECT_EQ(map->layer(0)[0], mapMoss);

  map->Init();
  EXPECT_EQ(map->layer(0)[0], nullptr);
  EXPECT_EQ(map->layerCount(), 2u);

  // A repeated name fails naming it and keeps what the map had.
  map->AddTileChunk(Chunk({moss}), 0);
  map->resTileBase.push_back(MakeTile("moss"));
  try {
    map->Init();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"moss\" is repeated"), std::string::npos) << e.what();
  }
  EXPECT_EQ(map->layer(0)[0], mapMoss);
  // Sizes from scene data are bounded.
  map->mapSize = {100000, 100000};
  EXPECT_THROW(map->Init(), std::runtime_error);
}

}  // namespace
}  // namespace Kestle::MapEditor
