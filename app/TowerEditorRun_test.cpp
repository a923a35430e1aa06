// The tower editor as designers run it: `ferrule run` on a copy of tools/editor with
// `--scene TowerEditor` and taps from an input file; then `ferrule tower export` on the same
// folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/RunCommand.h"
#include "app/RunTestSupport.h"
#include "app/TowerCommand.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/lua/LuaTesting.h"
#include "tools/tower/TowerExport.h"

namespace ferrule {
namespace {

using runtest::HasLine;

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The red channel at (x, y), screen pixels from the bottom left.
int Red(const std::string& png, int x, int y) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  const std::string bytes = Read(png);
  EXPECT_EQ(engine::PngCodec::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), w, h, rgba), "") << png;
  return rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
}

// The grey of an empty slot or the white of one with a stage, at a corner of slot s (clear
// of its label), screen pixels from the bottom left as the scene lays the board out.
int SlotShade(const std::string& png, int s) {
  const int c = (s - 1) / 6, r = (s - 1) % 6;
  return Red(png, 640 - 462 + 84 * c - 30, 360 - 40 + 210 - 84 * r - (c % 2 != 0 ? 42 : 0) - 30);
}

TEST(TowerEditorRunTest, TapsNumberSaveRefuseAndSwitchChaptersAndTheExportCommandWritesTheSameBytes) {
  // A fresh application: a run before this one in the process may have asked to quit.
  engine::Application::ResetForTests();
  engine::asset_testing::TempFolder dir;
  const fs::path install = dir.Path("editor");
  fs::copy(FERRULE_TESTDATA "/../../tools/editor", install, fs::copy_options::recursive);
  const fs::path config = install / "Data/TowerEditor/Config";
  fs::remove(install / "Data/boot.txt");   // the scene comes from --scene

  RunOptions options;
  options.install_dir = install.string();
  options.persistent_dir = dir.Path("persistent");
  options.scene = "TowerEditor";
  options.frames = 42;
  options.fixed_dt = 1.0f / 30;
  options.input_file = std::string(FERRULE_TESTDATA "/tower/input.json");
  options.screenshots = {{2, dir.Path("start.png")}, {9, dir.Path("numbered.png")},
                         {20, dir.Path("chapter3.png")}, {23, dir.Path("refused.png")},
                         {32, dir.Path("chapter2.png")}};
  engine::ScopedLogCapture capture;
  ASSERT_EQ(ferrule::Run(options), 0);

  // The board: chapter 1's six stages; 102 cleared from slot 9 and given to slot 40, 107 to
  // slot 9; chapter 3 empty; chapter 2 with 204 in slot 5.
  const int white = 255, grey = 127;
  const struct {
    const char* shot;
    int slot;
    int shade;
  } slots[] = {{"start.png", 9, white},    {"start.png", 40, grey},    {"numbered.png", 9, white},
               {"numbered.png", 40, white}, {"numbered.png", 8, white}, {"chapter3.png", 8, grey},
               {"chapter2.png", 3, white},  {"chapter2.png", 5, white}, {"chapter2.png", 9, grey}};
  for (const auto& s : slots) EXPECT_NEAR(SlotShade(dir.Path(s.shot), s.slot), s.shade, 2) << s.shot << " slot " << s.slot;

  // The dialogue's panel over the board after the refusal, hidden before.
  EXPECT_NEAR(Red(dir.Path("refused.png"), 340, 230), 61, 2);
  EXPECT_NEAR(Red(dir.Path("chapter3.png"), 340, 230), 127, 2);   // an empty slot there
  // The dialogue's texts: saved, refused (nothing in chapter 3), saved, refused (1 missing).
  EXPECT_TRUE(HasLine(capture, "tower editor dialogue: <color=green>操作成功！</color>\n第1关卡已保存, 关卡配置已重新导出"));
  EXPECT_TRUE(HasLine(capture, "tower editor dialogue: <color=red>出错了!</color>\n当前章节下没有配置任何关卡，不可保存"));
  EXPECT_TRUE(HasLine(capture, "tower editor dialogue: <color=green>操作成功！</color>\n第2关卡已保存, 关卡配置已重新导出"));
  EXPECT_TRUE(HasLine(capture, "tower editor dialogue: <color=red>出错了!</color>\n关卡ID必须连续，发现缺失关卡:1"));

  // The files as the saves left them; the refusals touched neither.
  EXPECT_EQ(Read(config / "chapter1.txt"), "101 8\n102 40\n103 15\n104 16\n105 22\n106 28\n107 9\n");
  EXPECT_EQ(Read(config / "chapter2.txt"), "201 3\n202 4\n203 10\n204 5\n");
  EXPECT_FALSE(fs::exists(config / "chapter3.txt"));
  const std::string table = Read(config / "TowerStageConfig.lua");
  EXPECT_EQ(table, Tower::TowerExport::ExportText((install / "Data").string()));
  engine::lua::State state;
  state.DoString(table);
  EXPECT_EQ(engine::lua::testing::Eval<double>(state, "AllStageLayout[107]"), 9);
  EXPECT_EQ(engine::lua::testing::Eval<double>(state, "#AllStageDeps[204]"), 2);   // 201 and 202

  // The command writes the editor's bytes; refused, it keeps them.
  fs::remove(config / "TowerStageConfig.lua");
  const std::string data = (install / "Data").string();
  EXPECT_EQ(RunTower({"export", data}), 0);
  EXPECT_EQ(Read(config / "TowerStageConfig.lua"), table);
  std::ofstream(config / "chapter02.txt") << "201 3\n";
  EXPECT_EQ(RunTower({"export", data}), 1);
  EXPECT_EQ(Read(config / "TowerStageConfig.lua"), table);
  EXPECT_EQ(RunTower({"export"}), 2);
  EXPECT_EQ(RunTower({"export", dir.Path("nowhere")}), 1);
}

}  // namespace
}  // namespace ferrule
