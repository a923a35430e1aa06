// The layout table from chapter files: neighbours, the file's bytes, what scripts read of it,
// and the folders it refuses.
#include "tools/tower/TowerExport.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/core/Log.h"
#include "engine/lua/LuaTesting.h"
#include "tools/tower/ChapterList.h"

namespace Tower {
namespace {

std::string Text(const engine::asset_testing::TempFolder& dir, const std::string& rel) {
  const std::vector<uint8_t> bytes = dir.Read(rel);
  return {bytes.begin(), bytes.end()};
}

constexpr const char* kConfig = "TowerEditor/Config/";

TEST(TowerExportTest, NeighboursFollowTheColumnsParity) {
  const struct {
    int slot;
    std::vector<int> neighbours;
  } cases[] = {
      {12, {11, 6, 18}},        // odd column: rows r and r + 1 beside it
      {13, {14, 7, 19}},        // even column: rows r - 1 and r
      {7, {8, 1, 2, 13, 14}},
      {1, {0, 2, 7}},           // 0 holds no stage
      {72, {71, 66}},           // the last slot: no column after it, no row below
  };
  for (const auto& c : cases) EXPECT_EQ(TowerExport::GetNeighbors(c.slot), c.neighbours) << c.slot;
}

TEST(TowerExportTest, ExportWritesEveryChapterAndScriptsReadIt) {
  engine::asset_testing::TempFolder dir;
  dir.Write(std::string(kConfig) + "chapter1.txt", "101 5\nword\n102 6\n");
  dir.Write(std::string(kConfig) + "chapter2.txt", "\xEF\xBB\xBF" "201 72\r\n");
  dir.Write(std::string(kConfig) + "chapter10.txt", "1012 7\n1005 1\n 1002 8 \n");
  dir.Write(std::string(kConfig) + "chapterx.txt", "999 1\n");   // not a chapter: skipped
  dir.Write(std::string(kConfig) + "chapter.txt", "998 1\n");    // outside the pattern
  dir.Write(std::string(kConfig) + "Chapter4.txt", "401 1\n");   // outside it too: case counts
  dir.Write(std::string(kConfig) + "chapter\n5.txt", "501 1\n"); // a hostile name, skipped
  std::filesystem::create_directories(dir.Path(std::string(kConfig) + "chapter6.txt"));   // not a file
  engine::ScopedLogCapture capture;
  EXPECT_EQ(TowerExport::Export(dir.root()), dir.Path(std::string(kConfig) + "TowerStageConfig.lua"));
  const std::string lua = Text(dir, std::string(kConfig) + "TowerStageConfig.lua");
  EXPECT_EQ(lua,
            "--该文件由编辑器自动生成，请勿手动修改\n"
            "\n"
            "AllStageLayout = {\n"
            "[101] = 5,\n[102] = 6,\n[201] = 72,\n[1002] = 8,\n[1005] = 1,\n[1012] = 7,\n"
            "}\n"
            "\n"
            "AllStageDeps = {\n"
            "[101] = {102},\n[102] = {101},\n[201] = {},\n[1002] = {1012},\n[1005] = {1012},\n"
            "[1012] = {1002, 1005},\n"
            "}\n");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "\"chapterx.txt\""));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "\"chapter\\x0a5.txt\""));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "\"chapter6.txt\" in " + dir.root()));

  engine::lua::State state;
  state.DoString(lua);
  EXPECT_EQ(engine::lua::testing::Eval<double>(state, "AllStageLayout[1012]"), 7);
  EXPECT_EQ(engine::lua::testing::Eval<double>(state, "AllStageDeps[1012][2]"), 1005);
  EXPECT_EQ(engine::lua::testing::Eval<double>(state, "#AllStageDeps[201]"), 0);

  // The drop-down's entries for the same folder: ten, black with the line count where a
  // file is.
  const std::vector<std::string> options = ChapterList::Options(dir.root());
  ASSERT_EQ(options.size(), 10u);
  EXPECT_EQ(options[0], "<color=#000000>Chapter 1 (3)</color>");
  EXPECT_EQ(options[1], "<color=#000000>Chapter 2 (1)</color>");
  EXPECT_EQ(options[2], "<color=#939393>Chapter 3</color>");
  EXPECT_EQ(options[9], "<color=#000000>Chapter 10 (3)</color>");
}

TEST(TowerExportTest, RefusedFoldersKeepTheOldFile) {
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } cases[] = {
      {"chapter03.txt", "301 1\n", "two chapter files of one chapter number: \"chapter3.txt\" and \"chapter03.txt\""},
      {"chapter4.txt", "401 1x\n", "chapter4.txt line 1 \"401 1x\": a field is not a decimal integer"},
      {"chapter4.txt", "401 1\n+402 2\n", "line 2 \"+402 2\""},
      {"chapter4.txt", "99999999999 3\n", "line 1"},
  };
  for (const auto& c : cases) {
    engine::asset_testing::TempFolder dir;
    dir.Write(std::string(kConfig) + "chapter3.txt", "301 2\n");
    dir.Write(std::string(kConfig) + "TowerStageConfig.lua", "old");
    dir.Write(std::string(kConfig) + c.name, c.text);
    try {
      TowerExport::Export(dir.root());
      ADD_FAILURE() << c.name << " exported";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    EXPECT_EQ(Text(dir, std::string(kConfig) + "TowerStageConfig.lua"), "old") << c.text;
  }

  // A missing folder lists as empty; the list counts the unpadded file of two and says so.
  engine::asset_testing::TempFolder dir;
  EXPECT_EQ(ChapterList::Options(dir.root())[0], "<color=#939393>Chapter 1</color>");
  dir.Write(std::string(kConfig) + "chapter3.txt", "301 2\n");
  dir.Write(std::string(kConfig) + "chapter03.txt", "301 2\n302 3\n");
  engine::ScopedLogCapture capture;
  EXPECT_EQ(ChapterList::Options(dir.root())[2], "<color=#000000>Chapter 3 (1)</color>");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "\"chapter3.txt\" and \"chapter03.txt\" are both chapter 3"));
}

}  // namespace
}  // namespace Tower
