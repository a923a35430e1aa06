// `ferrule run --scene DungeonMapEditor` on a copy of the editing install: taps on the scene's
// buttons make, check, delete, clone, rotate and select chunks, a bad argument is refused, and
// the map plants the rotated chunk's layers (read back from the screenshot's pixels).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/RunCommand.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"

namespace ferrule {
namespace {

namespace fs = std::filesystem;

const std::string kEditor = FERRULE_SAMPLE_DIR "/../tools/editor";

bool Logged(const engine::ScopedLogCapture& capture, const std::string& text) {
  for (const engine::LogEntry& e : capture.entries())
    if (e.text.rfind(text, 0) == 0) return true;
  return false;
}

TEST(DungeonEditorRunTest, ButtonsEditTheChunksAndTheMapPlantsThem) {
  engine::asset_testing::TempFolder dir;
  fs::copy(kEditor, dir.Path("editor"), fs::copy_options::recursive);
  RunOptions options;
  options.install_dir = dir.Path("editor");
  options.persistent_dir = dir.Path("persistent");
  options.scene = "DungeonMapEditor";
  options.frames = 80;
  options.fixed_dt = 1.0f / 30;
  options.input_file = FERRULE_SAMPLE_DIR "/../tools/dungeon/testdata/editor_input.json";
  options.screenshots = {{75, dir.Path("map.png")}};
  engine::ScopedLogCapture capture;
  ASSERT_EQ(ferrule::Run(options), 0);

  // The new chunk has no wall until it is deleted; the clone repeats 101; a turn of 90 moves
  // 101's openings from the top and left edges (1 | 2) to the right and top (8 | 1).
  EXPECT_TRUE(Logged(capture, "GetTileChunkAdjacencyData: tile chunk 104 has no \"wall\" tilemap"));
  EXPECT_TRUE(Logged(capture, "CheckRepeatedTileID: [101]"));
  EXPECT_TRUE(Logged(capture, "RotateTileChunk(\"0 45\"): "));
  EXPECT_TRUE(Logged(capture, R"(GetTileChunkAdjacencyData: [{"chunkID":101,"exitMask":9},{"chunkID":102,"exitMask":4},)"
                              R"({"chunkID":103,"exitMask":15},{"chunkID":101,"exitMask":3}])"));
  EXPECT_TRUE(Logged(capture, R"(GetTileChunkColliderData: [{"chunkID":101,"tileColliderDataArray":[)"));
  EXPECT_EQ(capture.Lines(engine::LogLevel::Error).size(), 2u);

  std::ifstream in(dir.Path("map.png"), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_EQ(engine::PngCodec::Decode(bytes, w, h, rgba), "");
  ASSERT_EQ(w, 1280);
  // The camera shows world (12, 18) at the centre, 18 pixels a unit; cells are 1 unit.
  auto at = [&](float wx, float wy) {
    const int px = static_cast<int>(640 + (wx - 12) * 18), py = static_cast<int>(360 + (wy - 18) * 18);
    const size_t i = (static_cast<size_t>(h - 1 - py) * w + px) * 4;
    return std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2]};
  };
  auto cell = [&](int x, int y) { return at(x + 0.5f, y + 0.5f); };
  const std::vector<int> block{255, 127, 0}, brick{51, 102, 255}, ground{13, 13, 26};
  auto near = [](const std::vector<int>& a, const std::vector<int>& b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 3) return false;
    return true;
  };
  struct Case {
    int x, y;
    const std::vector<int>* color;
    const char* what;
  };
  for (const Case& c : {
           Case{1, 6, &block, "101's collider (2, 1) turned to (1, 6)"},
           Case{2, 1, &ground, "and gone from (2, 1)"},
           Case{4, 4, &block, "the centre stays"},
           Case{8, 4, &ground, "the left opening turned to the right edge"},
           Case{0, 4, &brick, "where the left opening was"},
           Case{4, 8, &ground, "the top opening"},
           Case{10, 10, &block, "102 at chunk place 5"},
           Case{13, 9, &ground, "102's bottom opening"},
           Case{12, 9, &brick, "102's bottom wall"},
           Case{25, 25, &block, "103 at place 10, without walls"},
           Case{18, 18, &ground, "103's empty wall"},
       })
    EXPECT_TRUE(near(cell(c.x, c.y), *c.color)) << c.what << ": " << cell(c.x, c.y)[0] << "," << cell(c.x, c.y)[1]
                                                 << "," << cell(c.x, c.y)[2];
  // The selected chunk (102) shows its collider layer alone, left of the map.
  EXPECT_TRUE(near(at(-12 + 1.5f, 27 + 1.5f), block));
  EXPECT_TRUE(near(at(-12 + 0.5f, 27 + 0.5f), ground));  // its wall is hidden
}

}  // namespace
}  // namespace ferrule
