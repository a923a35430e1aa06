// The chunk report on the sample template and on files that must fail: unreadable, not
// loading, without a manager, with a chunk lacking its wall.
#include "tools/dungeon/DungeonReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Resources.h"
#include "engine/core/Player.h"
#include "engine/core/Record.h"
#include "tools/dungeon/TileChunk.h"

namespace Kestle::MapEditor {
namespace {

// Runs the report command in process against two string streams and checks its exit code, its JSON
// and its error text. The fixture registers the component types and installs a tile resolver
// before each test, and Report empties both streams so that a run is judged on its own output. One
// test reads the sample template; the other writes small broken files to a temporary folder and
// expects a reason for each.
const std::string kSample = FERRULE_TESTDATA "/../../editor/Data/Dungeon/Crypt.prefab";

class DungeonReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDungeonTypes();
    engine::SceneAssets::SetResolver([](std::string_view name) {
      return engine::Resources::Load(name, engine::AssetType::ScriptableObject);
    });
  }
  // The resolver is set through a static call, so it would outlast the fixture if it were not
  // cleared here.
  void TearDown() override { engine::SceneAssets::SetResolver(nullptr); }
  int Report(const std::string& file) {
    out.str("");
    err.str("");
    return RunDungeonCommand({"report", file}, out, err);
  }
  engine::Player player;
  std::ostringstream out, err;
};

TEST_F(DungeonReportTest, TheSampleTemplatePrintsItsChunksInListOrder) {
  ASSERT_EQ(Report(kSample), 0) << err.str();
  const nlohmann::json doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["manager"], "Chunks");
  ASSERT_EQ(doc["chunks"].size(), 3u);
  // rfind with position 0 is a prefix test. It runs on the raw text because the parsed document
  // cannot show the order in which the keys were printed.
  EXPECT_EQ(out.str().rfind(R"({"manager":"Chunks","chunks":[{"id":101,"order":0,"exitMask":3,"collider":[)", 0), 0u);
  // By the bits of TileAdjacencyData, 4 is an exit on row y = 0 alone and 15 is all four sides.
  // The 3 in the prefix above is 1 + 2: row y = 8 and column x = 0.
  EXPECT_EQ(doc["chunks"][1]["exitMask"], 4);
  EXPECT_EQ(doc["chunks"][2]["exitMask"], 15);
  ASSERT_EQ(doc["chunks"][0]["collider"].size(), 81u);
  EXPECT_EQ(doc["chunks"][0]["collider"][2 + 9 * 1], 1);
  EXPECT_EQ(doc["chunks"][0]["collider"][0], 0);
  EXPECT_EQ(doc["repeatedTileChunkID"], nlohmann::json::array());
  EXPECT_EQ(out.str().back(), '\n');
}

TEST_F(DungeonReportTest, BadFilesExitOneWithTheReason) {
  engine::asset_testing::TempFolder dir;
  // The chunk has its "collider" child, so the missing "wall" is what the last case fails on.
  const std::string chunk = R"({"name": "c", "components": [{"type": "TileChunk", "fields": {"id": 5}}],
                                "children": [{"name": "collider", "components": [{"type": "Tilemap"}]}]})";
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"{\"objects\": [", "does not load"},
           Case{R"({"objects": [{"name": "A", "components": [{"type": "Tilemap", "fields": {"cells": [
                {"position": [0, 0, 0], "tile": "nowhere"}]}}]}]})", "nowhere"},
           Case{R"({"objects": [{"name": "Empty"}]})", "holds no DungeonMapDataManager"},
           Case{nullptr, "Dungeon: tile chunk 5 has no \"wall\" tilemap"},
       }) {
    // A null text marks the case assembled here, because it embeds the chunk string.
    const std::string text = c.text ? std::string(c.text)
                                    : R"({"objects": [{"name": "Dungeon", "components": [{"type": "DungeonMapDataManager"}],
                                          "children": [)" + chunk + "]}]}";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Report opens it.
    std::ofstream(dir.Path("bad.prefab")) << text;
    EXPECT_EQ(Report(dir.Path("bad.prefab")), 1) << text;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
  }
  EXPECT_EQ(Report(dir.Path("missing.prefab")), 1);
  EXPECT_NE(err.str().find("cannot read"), std::string::npos);
  EXPECT_EQ(Report(dir.root()), 1);
  // Called directly, since Report always supplies both the subcommand and a file.
  EXPECT_EQ(RunDungeonCommand({"report"}, out, err), 2);
  EXPECT_EQ(RunDungeonCommand({"show", kSample}, out, err), 2);
}

}  // namespace
}  // namespace Kestle::MapEditor
