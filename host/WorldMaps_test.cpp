// The world's tile maps and grid maps driven by real scripts on a JSON scene, with their tiles
// and layouts in a bundle the bundle builder made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/tilemaps/Tilemap.h"
#include "host/ScriptHostFixture.h"
#include "world/TilemapManager.h"

namespace {

// Runs tile map scripts against real assets: SetUp writes JSON tiles and layouts to disk, builds
// them into a bundle, loads it, then loads a scene whose components refer to those assets by name.
// Lua globals tm, tc, wf and bh hold the four map components. The tests call them from Lua, mostly
// with expected failures caught by try, and then inspect the engine tilemap from C++. The order in
// SetUp matters, as each stage uses the result of the one before.
class WorldMapsTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    namespace fs = std::filesystem;
    const fs::path src = m_root / "src";
    Put(src / "tiles/grass.asset", R"({"type": "Tile", "record": {"color": [0, 1, 0, 1]}})");
    Put(src / "tiles/sand.asset", R"({"type": "Tile", "record": {"color": [1, 1, 0, 1]}})");
    // Stage 7 appears twice, to show which entry wins. Stage 8 ends with spriteID 2 although only
    // sprites 0 and 1 exist, which gives the failing layout.
    Put(src / "maps/flags.asset", R"({"type": "WarFlagDataMgr", "record": {"spriteTiles": ["grass", "sand"],
        "m_stageData": [{"m_stageId": 7, "points": [{"pointID": 1203, "spriteID": 1}, {"pointID": 99, "spriteID": 0}]},
                        {"m_stageId": 7, "points": [{"pointID": 5, "spriteID": 0}]},
                        {"m_stageId": 8, "points": [{"pointID": 1, "spriteID": 0}, {"pointID": 2, "spriteID": 2}]}]}})");
    Put(src / "maps/hive.asset", R"({"type": "BeehiveDataMgr", "record": {"spriteTiles": ["sand"],
        "beehiveData": [{"beehiveID": 3, "points": [{"pointID": 100, "spriteID": 0}]}]}})");
    Put(src / "bundles.json", R"({"bundles": {"world": ["tiles/grass.asset", "tiles/sand.asset",
        "maps/flags.asset", "maps/hive.asset"]}})");
    // Build reports failure as a text, so an empty string means success.
    ASSERT_EQ(engine::BundleBuilder::Build(src.string(), (m_root / "built").string()), "");
    // Loaded before the scene, whose fields name tiles and layouts by bare asset name.
    bundle = engine::AssetBundle::LoadFromFile((m_root / "built" / "AssetBundle" / "world").string());
    ASSERT_NE(bundle, nullptr);

    AddScene("World", R"({"objects": [
      {"name": "Map", "components": [
        {"type": "Grid"},
        {"type": "TilemapManager", "fields": {"resTileBase": ["grass", "sand"]}},
        {"type": "TilemapRenderer", "fields": {"mode": 1}}]},
      {"name": "Flat", "components": [{"type": "Grid"}, {"type": "TileContainer", "fields": {"tiles": ["grass", "sand", "grass"]}}]},
      {"name": "Flags", "components": [
        {"type": "Grid", "fields": {"cellSize": [2, 2, 0]}}, {"type": "Tilemap"},
        {"type": "WarflagDataContainer", "fields": {"dataMgr": "flags"}}]},
      {"name": "Hive", "components": [{"type": "Grid"}, {"type": "BeehiveDataContainer", "fields": {"dataMgr": "hive"}}]}]})");
    engine::SceneManager::LoadScene("World");
    Step();
    LuaStateMgr::Instance().Init();
    // try turns a raised error into its message and success into "ok", so a chunk can go on after
    // an expected failure and the test can check the text.
    LuaStateMgr::Instance().DoString(R"(
      tm = Engine.GameObject.Find("Map"):GetComponent("TilemapManager")
      tc = Engine.GameObject.Find("Flat"):GetComponent("TileContainer")
      wf = Engine.GameObject.Find("Flags"):GetComponent("WarflagDataContainer")
      bh = Engine.GameObject.Find("Hive"):GetComponent("BeehiveDataContainer")
      function try(f, ...) local ok, err = pcall(f, ...) return ok and "ok" or tostring(err) end
    )");
  }
  // Drops this test's bundle first; the next test builds and loads its own.
  void TearDown() override {
    engine::AssetBundle::UnloadAllAssetBundles(true);
    ScriptHostFixture::TearDown();
  }
  // The parent folders come first because an ofstream does not create them. The stream is a
  // temporary and closes at the end of its statement, so the file is complete when the builder
  // reads it.
  static void Put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
  // The object must exist, as the result of Find is used unchecked. Only Flags lists a Tilemap in
  // the scene data; the other maps rely on their components to provide one.
  engine::Tilemap* MapOf(const char* name) {
    return engine::GameObject::Find(name)->GetComponent<engine::Tilemap>();
  }

  engine::AssetBundle* bundle = nullptr;
};

TEST_F(WorldMapsTest, TheManagerWritesCellsAtTheDepthItsRendererSorts) {
  // The cell (10, 20) lies in the chunk that starts at (9, 18) and spans 9 cells each way, so
  // clearing that chunk removes it.
  Run(R"(
    tm:Init()
    tm:SetTile(3, 4, "sand")
    name = tm:GetTileName(3, 4)
    tm:SetTile(3, 4, "lava")
    cleared = tm:GetTileName(3, 4)
    again = try(function() tm:Init() end)
    tm:SetTile(10, 20, "grass")
    tm:ClearTileChunk(9, 18)
    size = tm.mapSize.x .. "x" .. tm.tileChunkSize.y
  )");
  EXPECT_EQ(Eval<std::string>("name"), "sand");
  // A name that matches no tile, here "lava", empties the cell instead of leaving "sand" in it.
  EXPECT_EQ(Eval<std::string>("cleared"), "");
  // A second Init registers the tile names again and stops at the first one, grass.
  EXPECT_NE(Eval<std::string>("again").find("An item with the same key has already been added. Key: grass"),
            std::string::npos);
  EXPECT_EQ(Eval<std::string>("size"), "3x9");
  engine::Tilemap* map = MapOf("Map");
  EXPECT_EQ(map->cellCount(), 0u);  // (10, 20, 30) was inside the cleared chunk

  Run(R"(tm:SetTile(3, 4, "grass"))");
  // The depth is the sum of the coordinates: 3 + 4 = 7.
  EXPECT_NE(map->GetTile({3, 4, 7}), nullptr);
  // Planting writes the (empty) map over every cell; the last is (26, 26, 52).
  Run("tm:PlantTiles()");
  // The grass just set is gone as well, so SetTile does not feed the data that planting reads.
  EXPECT_EQ(map->cellCount(), 0u);
  auto* manager = engine::GameObject::Find("Map")->GetComponent<TilemapManager>();
  // Three chunks of 9 cells make 27 cells a side, and 27 * 27 = 729.
  EXPECT_EQ(TilemapManagerAddressing::TileDataSize(*manager), 729u);
}

TEST_F(WorldMapsTest, TheManagerRefusesMapsTooLargeAndPlantingBeforeInit) {
  // The size is changed before Init, which is where it is checked. With chunks of 9 it asks for
  // 900000 cells a side, far past the limit of 1048576 in total.
  Run(R"(
    early = try(function() tm:PlantTiles() end)
    tm.mapSize = Vector2Int.New(100000, 100000)
    big = try(function() tm:Init() end)
  )");
  EXPECT_NE(Eval<std::string>("early").find("Init has not run"), std::string::npos);
  EXPECT_NE(Eval<std::string>("big").find("outside 0 to 1048576"), std::string::npos);
}

TEST_F(WorldMapsTest, ScriptsReachTheEngineTilemapWithIntegerCellsAndBoxes) {
  // The box starts at (1, 1, 0) and is 2 wide, so its two tiles land on (1, 1, 0) and (2, 1, 0);
  // the later calls use the second. resTileBase counts from 1 in Lua, which makes [1] grass.
  Run(R"(
    local map = tm.tilemap
    local grass = tm.resTileBase[1]
    map:SetTilesBlock(BoundsInt.New(Vector3Int.New(1, 1, 0), Vector3Int.New(2, 1, 1)), {grass, grass})
    has = map:HasTile(Vector3Int.New(2, 1, 0))
    map:SetColor(Vector3Int.New(2, 1, 0), Color.New(1, 0, 0, 0.5))
    alpha = map:GetColor(Vector3Int.New(2, 1, 0)).a
    bounds = tostring(map.cellBounds)
    cell = map:WorldToCell(Vector3.New(2.5, 1.5, 0))
    misfit = try(function() map:SetTilesBlock(BoundsInt.New(Vector3Int.New(0, 0, 0), Vector3Int.New(2, 2, 1)), {grass}) end)
    fraction = try(function() map:GetTile(Vector3Int.New(0.5, 0, 0)) end)
  )");
  EXPECT_TRUE(Eval<bool>("has"));
  EXPECT_EQ(Eval<double>("alpha"), 0.5);
  EXPECT_EQ(Eval<std::string>("bounds"), "Position: (1, 1, 0), Size: (2, 1, 1)");
  // With cells of size 1, the point (2.5, 1.5) falls in cell (2, 1).
  EXPECT_EQ(Eval<std::string>("cell.x .. ',' .. cell.y"), "2,1");
  // A box of 2 * 2 * 1 needs four tiles and gets one.
  EXPECT_NE(Eval<std::string>("misfit").find("do not fit the box"), std::string::npos);
  EXPECT_EQ(Eval<std::string>("fraction"), "ok");  // Vector3Int.New truncates, as its fields are integers
}

TEST_F(WorldMapsTest, TheContainerPlantsByIndexAndNameAndClearsRegions) {
  // SetTile takes an index from 0, so 1 is sand, while -1 and 3 lie outside the three tiles and
  // plant nothing. A region of width 0 is accepted and clears nothing, even though it starts on
  // the planted cell.
  Run(R"(
    tc:SetTile(1, 4, 5)
    tc:SetTile(-1, 0, 0)
    tc:SetTile(3, 0, 0)
    tc:SetTileByName("grass", 6, 6)
    tc:ClearRegionTiles(4, 5, 0, 5)
    kept = tostring(tc.tiles[2])
    negative = try(function() tc:ClearRegionTiles(1, 2, -1, 5) end)
    huge = try(function() tc:ClearRegionTiles(0, 0, 2000, 2000) end)
  )");
  engine::Tilemap* map = MapOf("Flat");
  // The two left are (4, 5) and (6, 6).
  EXPECT_EQ(map->cellCount(), 2u);
  EXPECT_EQ(map->GetTile({4, 5, 0})->name(), "sand");
  // A negative width is an error, unlike zero, and the message repeats the call's arguments.
  EXPECT_NE(Eval<std::string>("negative").find("ClearRegionTiles(1, 2, -1, 5)"), std::string::npos);
  // 2000 * 2000 is 4000000 cells, above the limit the message names.
  EXPECT_NE(Eval<std::string>("huge").find("1048576"), std::string::npos);
  Run("tc:ClearRegionTiles(0, 0, 10, 10)");
  EXPECT_EQ(map->cellCount(), 0u);
}

TEST_F(WorldMapsTest, WarFlagsPlantTheFirstLayoutAndFogOneCell) {
  // Must exist before the scripts run, to catch the error logged for the unknown stage.
  engine::ScopedLogCapture log;
  Run(R"(
    wf:CreateMap(7)
    local x, y = wf:WorldToCellPos(7.5, 25)
    cell = x .. "," .. y
    centre = wf:GetCellCenterWorld(3, 12).x
    wf:SetOneTileFog(1203)
    empty = try(function() wf:SetOneTileFog(1) end)
  )");
  engine::Tilemap* map = MapOf("Flags");
  // Two cells mean that only the first stage 7 entry was planted; the second would have added
  // point 5.
  EXPECT_EQ(map->cellCount(), 2u);
  // A pointID packs the cell as y * 100 + x: 1203 is (3, 12) and 99 is (99, 0).
  EXPECT_EQ(map->GetTile({3, 12, 0})->name(), "sand");
  EXPECT_EQ(map->GetTile({99, 0, 0})->name(), "grass");
  // Cells are 2 wide here, so 7.5 / 2 and 25 / 2 round down to 3 and 12.
  EXPECT_EQ(Eval<std::string>("cell"), "3,12");
  // The centre of column 3 is (3 + 0.5) * 2 = 7.
  EXPECT_EQ(Eval<double>("centre"), 7);
  EXPECT_FLOAT_EQ(map->GetColor({3, 12, 0}).a, 0.5f);
  EXPECT_FLOAT_EQ(map->GetTile({3, 12, 0})->color.a, 1);  // the tile asset is untouched
  // Point 1 is cell (1, 0), which layout 7 leaves empty; fog on an empty cell raises.
  EXPECT_NE(Eval<std::string>("empty").find("has no tile"), std::string::npos);
  Run("wf:DeletaTileFog(1203); wf:SetTileEnd(99)");
  EXPECT_FLOAT_EQ(map->GetColor({3, 12, 0}).a, 1);
  EXPECT_FLOAT_EQ(map->GetColor({99, 0, 0}).g, 0);

  // An unknown stage is only logged, so the chunk goes on to stage 8, which raises on its second
  // point.
  Run(R"(
    wf:CreateMap(5)
    bad = try(function() wf:CreateMap(8) end)
  )");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stageId: 5 cannot find"));
  EXPECT_NE(Eval<std::string>("bad").find("spriteID 2 is outside the 2 sprite tiles"), std::string::npos);
  // Stage 8's first point is valid, yet it is not on the map either: a failed layout leaves
  // nothing half planted.
  EXPECT_EQ(map->cellCount(), 0u);  // cleared before the failure
}

TEST_F(WorldMapsTest, BeehivesPlantAndColourCells) {
  engine::ScopedLogCapture log;
  // An unknown beehive id is logged and does not raise.
  Run(R"(
    bh:PlantMap(3)
    bh:SetTileDataColor(0, 1, Color.New(0, 0, 1, 1))
    bh:PlantMap(4)
  )");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "beehive id 4 cannot find"));
  // Planted and coloured again, so the checks below do not depend on what the unknown id left on
  // the map.
  Run("bh:PlantMap(3); bh:SetTileDataColor(0, 1, Color.New(0, 0, 1, 1))");
  engine::Tilemap* map = MapOf("Hive");
  // Beehive points use the same packing: 100 is (0, 1).
  EXPECT_EQ(map->GetTile({0, 1, 0})->name(), "sand");
  EXPECT_FLOAT_EQ(map->GetColor({0, 1, 0}).r, 0);
}

}  // namespace
