// Grids, tile maps and their drawing: layout arithmetic, sparse cells and blocks, scene data,
// required and single components, and pixels of planted cells.
#include "engine/tilemaps/Tilemap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneData.h"
#include "engine/render/RenderTesting.h"
#include "engine/tilemaps/Grid.h"
#include "engine/tilemaps/TilemapRenderer.h"
#include "engine/tilemaps/TilemapTypes.h"

namespace engine {
namespace {

// Tiles live for the test (a static list freed at exit).
Tile* MakeTile(const std::string& name, Color color) {
  static std::vector<std::unique_ptr<Tile>> owned;
  // Each tile sits behind its own pointer, so the addresses handed out stay valid when the list
  // grows.
  owned.push_back(std::make_unique<Tile>());
  owned.back()->set_name(name);
  owned.back()->color = color;
  return owned.back().get();
}

// SetUp runs before each test; Register returns early from its second call on, so repeating it
// does no harm.
class TilemapTest : public ::testing::Test {
 protected:
  void SetUp() override { TilemapTypes::Register(); }
  Player player;
};

TEST_F(TilemapTest, GridConvertsCellsBothWaysOnBothLayouts) {
  GameObject* go = GameObject::Create("grid");
  auto* grid = go->AddComponent<Grid>();
  struct Case {
    Grid::CellLayout layout;
    Vector3 size;
    Vector3Int cell;
    Vector3 corner, center;
  };
  // An isometric corner is ((x - y) * width / 2, (x + y) * height / 2): cell (0, 2) at size (1,
  // 0.5) gives (-1, 0.5), and its centre lies half a height further up, at 0.75. Rectangular
  // corners are cell times size, so (-1, -2) at size (2, 1) gives (-2, -2).
  const Case cases[] = {
      {Grid::CellLayout::Rectangle, {1, 1, 0}, {3, 4, 0}, {3, 4, 0}, {3.5f, 4.5f, 0}},
      {Grid::CellLayout::Rectangle, {2, 1, 0}, {-1, -2, 0}, {-2, -2, 0}, {-1, -1.5f, 0}},
      {Grid::CellLayout::Isometric, {1, 0.5f, 0}, {1, 0, 0}, {0.5f, 0.25f, 0}, {0.5f, 0.5f, 0}},
      {Grid::CellLayout::Isometric, {1, 0.5f, 0}, {0, 2, 0}, {-1, 0.5f, 0}, {-1, 0.75f, 0}},
  };
  for (const Case& c : cases) {
    grid->cellLayout = c.layout;
    grid->cellSize = c.size;
    const Vector3 corner = grid->CellToWorld(c.cell);
    const Vector3 center = grid->GetCellCenterWorld(c.cell);
    EXPECT_NEAR(corner.x, c.corner.x, 1e-5);
    EXPECT_NEAR(corner.y, c.corner.y, 1e-5);
    EXPECT_NEAR(center.x, c.center.x, 1e-5);
    EXPECT_NEAR(center.y, c.center.y, 1e-5);
    // The way back starts from the centre, since a corner lies on the border of several cells,
    // where rounding could pick a neighbour.
    EXPECT_EQ(grid->WorldToCell(center), c.cell);
  }
  // Floors, and saturates far outside the 32-bit range.
  grid->cellLayout = Grid::CellLayout::Rectangle;
  grid->cellSize = {1, 1, 0};
  // -0.25 must give -1; truncation would give 0 and make the cells around the origin twice as
  // wide.
  EXPECT_EQ(grid->WorldToCell({-0.25f, 0.99f, 0}), (Vector3Int{-1, 0, 0}));
  EXPECT_EQ(grid->WorldToCell({1e20f, -1e20f, 0}).x, 2147483647);
}

TEST_F(TilemapTest, CellsAreSparseAndBlocksMustFitTheirBox) {
  GameObject* go = GameObject::Create("map");
  go->AddComponent<Grid>();
  auto* map = go->AddComponent<Tilemap>();
  Tile* grass = MakeTile("grass", {0, 1, 0, 1});
  Tile* sand = MakeTile("sand", {1, 1, 0, 1});

  // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
  map->SetTile({2147483647, -2147483647 - 1, 7}, grass);  // any 32-bit position
  EXPECT_EQ(map->GetTile({2147483647, -2147483647 - 1, 7}), grass);
  map->SetColor({2147483647, -2147483647 - 1, 7}, {1, 0, 0, 1});
  // Planting gave the cell the tile's green of 1, so 0 here shows that the new colour replaced it.
  EXPECT_EQ(map->GetColor({2147483647, -2147483647 - 1, 7}).g, 0);
  EXPECT_EQ(grass->color.g, 1);  // the tile keeps its own colour
  map->ClearAllTiles();
  EXPECT_EQ(map->cellCount(), 0u);

  std::vector<Tile*> block = {grass, sand, nullptr, grass, sand, sand};
  // The tile for (x, y) is at index (x - 1) + 3 * (y - 1): index 1 is (2, 1), the null at index 2
  // is (3, 1), and index 3 starts the next row at (1, 2).
  map->SetTilesBlock({{1, 1, 0}, {3, 2, 1}}, block);  // x fastest
  EXPECT_EQ(map->GetTile({2, 1, 0}), sand);
  EXPECT_FALSE(map->HasTile({3, 1, 0}));
  EXPECT_EQ(map->GetTile({1, 2, 0}), grass);
  EXPECT_EQ(map->GetTilesBlock({{1, 1, 0}, {3, 2, 1}}), block);
  // The box stays three wide although (3, 1) is empty, because (3, 2) holds sand.
  EXPECT_EQ(map->cellBounds(), (BoundsInt{{1, 1, 0}, {3, 2, 1}}));

  // Bad shapes change nothing.
  const size_t before = map->cellCount();
  // Six tiles are offered for a box of four cells.
  EXPECT_THROW(map->SetTilesBlock({{0, 0, 0}, {2, 2, 1}}, block), std::invalid_argument);
  // The array fits the volume of 100, so only the range can be refused: 2147483600 + 100 passes
  // the largest int.
  EXPECT_THROW(map->SetTilesBlock({{2147483600, 0, 0}, {100, 1, 1}}, std::vector<Tile*>(100)), std::invalid_argument);
  // 10^15 cells are far above kMaxBlockVolume, which is 16777216; the volume needs 64 bits to be
  // seen as too large.
  EXPECT_THROW(map->GetTilesBlock({{0, 0, 0}, {100000, 100000, 100000}}), std::invalid_argument);
  std::vector<Vector3Int> positions = {{9, 9, 0}};
  EXPECT_THROW(map->SetTiles(positions, block), std::invalid_argument);
  EXPECT_EQ(map->cellCount(), before);
  // A negative size makes an empty box, which yields an empty array and no exception.
  EXPECT_TRUE(map->GetTilesBlock({{0, 0, 0}, {-3, 5, 1}}).empty());
}

TEST_F(TilemapTest, RequiredComponentsComeFirstAndSingleOnesRefuseASecond) {
  GameObject* go = GameObject::Create("map");
  // Only the renderer is added by hand; its Requires entry brings the Tilemap that the next checks
  // find.
  auto* renderer = go->AddComponent<TilemapRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_NE(go->GetComponent<Tilemap>(), nullptr);
  // Must exist before the refused add below, so that its error message is caught.
  ScopedLogCapture capture;
  EXPECT_EQ(go->AddComponent<Tilemap>(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "at most one"));
  EXPECT_EQ(go->componentCount(), 3);  // with the transform
}

TEST_F(TilemapTest, CellsAreSceneDataWithTilesByEntryName) {
  // The transparent comparator lets find take the resolver's string_view without building a
  // string.
  std::map<std::string, Tile*, std::less<>> tiles = {{"grass", MakeTile("grass", {0, 1, 0, 1})}};
  // The lambda holds the local map by reference, so it can be used only while this test runs.
  SceneAssets::SetResolver([&](std::string_view name) -> Object* {
    auto it = tiles.find(name);
    return it == tiles.end() ? nullptr : it->second;
  });
  // The renderer entry comes first and brings the tile map; the map's own entry fills it.
  const char* doc = R"({"objects": [{"name": "chunk", "components": [
      {"type": "Grid", "fields": {"cellLayout": 1, "cellSize": [1, 0.5, 0]}},
      {"type": "TilemapRenderer", "fields": {"mode": 1}},
      {"type": "Tilemap", "fields": {"cells": [
          {"position": [3, 4, 7], "tile": "grass", "color": [1, 1, 1, 0.5]}]}}]}]})";
  std::vector<GameObject*> roots;
  // Instantiate returns the error text, so an empty string means success.
  ASSERT_EQ(SceneData::Instantiate(doc, nullptr, roots), "");
  auto* map = roots[0]->GetComponent<Tilemap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetTile({3, 4, 7}), tiles["grass"]);
  // The tile's own alpha is 1, so 0.5 shows that loading keeps the saved colour over the one
  // planting gives.
  EXPECT_FLOAT_EQ(map->GetColor({3, 4, 7}).a, 0.5f);
  const nlohmann::json written = SceneData::Write({roots[0]});
  nlohmann::json cells;
  for (const auto& c : written["objects"][0]["components"])
    if (c["type"] == "Tilemap") cells = c["fields"]["cells"];
  // The tile is written back as its entry name, the same form the loader reads.
  EXPECT_EQ(cells[0]["tile"], "grass");
  EXPECT_EQ(cells[0]["position"], nlohmann::json::parse("[3, 4, 7]"));

  // An unknown tile name or a malformed position fails the load.
  for (const char* bad : {R"({"position": [0, 0, 0], "tile": "lava"})", R"({"position": [0, 0.5, 0], "tile": "grass"})",
                          R"({"position": [0, 0, 0], "tile": "grass", "depth": 1})"}) {
    // Each bad cell is wrapped in an otherwise valid scene, so the cell alone causes the failure:
    // an unresolved name, a fractional coordinate, or a field that TilemapCell does not describe.
    const std::string text = std::string(R"({"objects": [{"components": [{"type": "Tilemap", "fields": {"cells": [)") +
                             bad + "]}}]}]}";
    std::vector<GameObject*> none;
    EXPECT_NE(SceneData::Instantiate(text, nullptr, none), "") << bad;
  }
  SceneAssets::SetResolver(nullptr);
}

TEST_F(TilemapTest, TileAssetsDecodeByTypeAndRefuseBadRecords) {
  const std::string good = R"({"type": "Tile", "record": {"color": [0, 0, 1, 1]}})";
  std::string error;
  auto obj = AssetDecoder::Decode(BundleEntryKind::ScriptableObject, AssetType::Any, "water",
                                  std::vector<uint8_t>(good.begin(), good.end()), nullptr, error);
  auto* tile = dynamic_cast<Tile*>(obj.get());
  ASSERT_NE(tile, nullptr) << error;
  // The name comes from the entry name passed to Decode; the record holds only a colour.
  EXPECT_EQ(tile->name(), "water");
  EXPECT_FLOAT_EQ(tile->color.b, 1);
  // The first record has a string where a colour belongs, the second a misspelt field name, which
  // must be refused and not ignored.
  for (const std::string bad : {R"({"type": "Tile", "record": {"color": "blue"}})",
                                R"({"type": "Tile", "record": {"colour": [0, 0, 1]}})"}) {
    // Without this, the message from the previous pass could satisfy the search below.
    error.clear();
    EXPECT_EQ(AssetDecoder::Decode(BundleEntryKind::ScriptableObject, AssetType::Any, "bad",
                                   std::vector<uint8_t>(bad.begin(), bad.end()), nullptr, error),
              nullptr);
    EXPECT_NE(error.find("Tile"), std::string::npos) << error;
  }
}

// -- Pixels --------------------------------------------------------------------------------

class TilemapRenderTest : public render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    TilemapTypes::Register();
  }
  // A map whose cells are a quarter of the camera's view; the camera sees -1..1.
  Tilemap* MakeMap(Grid::CellLayout layout, TilemapRenderer::Mode mode) {
    GameObject* go = GameObject::Create("map");
    // Puts the corner of cell (0, 0) at the bottom left of the view. A cell is 0.5 of the 2 units
    // in view, or 16 of 64 pixels.
    go->transform()->set_position({-1, -1, 5});
    auto* grid = go->AddComponent<Grid>();
    grid->cellLayout = layout;
    grid->cellSize = {0.5f, 0.5f, 0};
    // This also adds the Tilemap that the next line returns.
    go->AddComponent<TilemapRenderer>()->mode = mode;
    return go->GetComponent<Tilemap>();
  }
};

TEST_F(TilemapRenderTest, PlantedCellsShowInTheirColourAndAFadedCellIsFainter) {
  MakeCamera({0, 0, 0, 1});
  Tile* red = MakeTile("red", {1, 0, 0, 1});
  Tilemap* map = MakeMap(Grid::CellLayout::Rectangle, TilemapRenderer::Mode::Chunk);
  map->SetTile({0, 0, 0}, red);  // pixels 0..16 from the bottom left
  map->SetTile({1, 0, 0}, red);
  map->SetColor({1, 0, 0}, {1, 0, 0, 0.5f});
  Step();
  EXPECT_PIXEL(ScreenPixel(8, 8), 255, 0, 0, 255);
  const Color32 faint = ScreenPixel(24, 8);
  // Half of 255 over a black background is 127.5; the tolerance allows for rounding.
  EXPECT_NEAR(faint.r, 128, 3);
  // Pixel 40 lies in cell 2, which covers 32..48 and was never planted.
  EXPECT_PIXEL(ScreenPixel(40, 8), 0, 0, 0, 255);

  // Only the touched chunk rebuilds.
  auto* renderer = map->gameObject()->GetComponent<TilemapRenderer>();
  // A new chunk size rebuilds everything on the next step, so the count is read only after that
  // step.
  renderer->chunkSize = {2, 2, 1};
  Step();
  const uint64_t rebuilds = renderer->chunkRebuilds();
  // With chunks of 2 by 2, cell (3, 3) falls in chunk (1, 1) while the earlier cells are in (0,
  // 0), so exactly one more rebuild is due.
  map->SetTile({3, 3, 0}, red);
  Step();
  EXPECT_EQ(renderer->chunkRebuilds(), rebuilds + 1);
  EXPECT_PIXEL(ScreenPixel(56, 56), 255, 0, 0, 255);
}

TEST_F(TilemapRenderTest, IsometricCellsAreDiamondsDrawnBackToFront) {
  MakeCamera({0, 0, 0, 1});
  Tile* green = MakeTile("green", {0, 1, 0, 1});
  Tile* blue = MakeTile("blue", {0, 0, 1, 1});
  Tilemap* map = MakeMap(Grid::CellLayout::Isometric, TilemapRenderer::Mode::Individual);
  map->transform()->set_position({0, -1, 5});
  map->SetTile({0, 0, 0}, green);  // diamond from (0, -1) up to (0, -0.5): pixels x 32, y 0..16
  map->SetTile({1, 1, 1}, blue);   // behind it, higher up: y 16..32
  Step();
  // The middle of the green diamond, which is 16 pixels wide and reaches x 24..40 at this height.
  EXPECT_PIXEL(ScreenPixel(32, 8), 0, 255, 0, 255);
  EXPECT_PIXEL(ScreenPixel(32, 24), 0, 0, 255, 255);
  EXPECT_PIXEL(ScreenPixel(20, 2), 0, 0, 0, 255);  // outside the diamond's corner
}

}  // namespace
}  // namespace engine
