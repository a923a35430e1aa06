// The sample's battle screen on its own: the sample install with its bundles built by the
// bundle builder, a boot that opens the battle scene and screen, synthetic input (a drag on
// the hero view, the skill button, the dialog's button, the leave button) and screenshots.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/BundleCommand.h"
#include "app/RunTestSupport.h"
#include "app/RunCommand.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace ferrule {
namespace {

using runtest::Shot;
using runtest::HasLine;

namespace fs = std::filesystem;

constexpr const char* kScripts = "Data/Resources/LuaFiles/Lua/";

// The sample's Data, its bundles and sounds, with the battle boot in place of the game's.
std::string MakeBattleInstall(const engine::asset_testing::TempFolder& dir) {
  const fs::path root = dir.Path("install");
  fs::create_directories(root);
  fs::copy(FERRULE_SAMPLE_DIR "/Data", root / "Data", fs::copy_options::recursive);
  EXPECT_EQ(RunBundleBuild({"build", FERRULE_SAMPLE_DIR "/AssetSources", (root / "StreamingAssets").string()}), 0);
  for (const char* list : {"assetlist.txt", "atlaslist.txt"})
    fs::copy_file(root / "StreamingAssets" / list, root / "Data" / "Resources" / list, fs::copy_options::overwrite_existing);
  fs::copy(FERRULE_SAMPLE_DIR "/Patch/sounds", root / "StreamingAssets" / "sounds", fs::copy_options::recursive);
  fs::copy_file(FERRULE_TESTDATA "/battle/Booter.lua", root / kScripts / "Booter.lua", fs::copy_options::overwrite_existing);
  fs::copy_file(FERRULE_TESTDATA "/battle/Screens.lua", root / kScripts / "Game" / "Screens.lua",
                fs::copy_options::overwrite_existing);
  return root.string();
}

std::string LineStarting(const engine::ScopedLogCapture& capture, const std::string& prefix) {
  for (const engine::LogEntry& e : capture.entries())
    if (e.text.rfind(prefix, 0) == 0) return e.text;
  return {};
}

TEST(SampleBattleTest, TheBattleScreenPlaysItsSkillDialogAndHeroThroughTheScripts) {
  // A fresh application: a run before this one in the process may have asked to quit.
  engine::Application::ResetForTests();
  engine::asset_testing::TempFolder dir;
  RunOptions options;
  options.install_dir = MakeBattleInstall(dir);
  options.persistent_dir = dir.Path("persistent");
  options.scene = "SceneLogin";
  options.frames = 300;
  options.fixed_dt = 1.0f / 30;
  options.input_file = std::string(FERRULE_TESTDATA "/battle/input.json");
  options.screenshots = {{70, dir.Path("open.png")},    {91, dir.Path("hit.png")},   {135, dir.Path("dialog.png")},
                         {160, dir.Path("dissolving.png")}, {200, dir.Path("gone.png")}};
  engine::ScopedLogCapture capture;
  ASSERT_EQ(ferrule::Run(options), 0);

  for (const char* stage : {"Stage: battle opened", "Stage: battle units ready", "Stage: battle hero shown",
                            "Stage: battle skill", "Stage: battle hit", "Stage: battle stone", "Stage: battle dialog",
                            "Stage: battle dissolve", "Stage: battle left", "Stage: finished"})
    EXPECT_TRUE(HasLine(capture, stage)) << stage;
  EXPECT_EQ(capture.Lines(engine::LogLevel::Error), std::vector<std::string>{});

  // What the scripts made, as the boot's probes saw it; the drag of 100 pixels to the right
  // turned the hero from 180 to 80 degrees.
  const std::string units = "probe %s Stage/Left/LeftUnit=ok Stage/Left/LeftUnit=ok Stage/Right/RightUnit=ok "
                            "Stage/Right/RightUnit/Step/Body/Torso=ok HeroRoot/Hero=ok Canvas/BattleDialog=";
  auto probe = [&](const char* label, const char* dialog, const char* sounds) {
    std::string want = units;
    want.replace(want.find("%s"), 2, label);
    return want + dialog + " heroYaw=80 " + sounds;
  };
  // The clicks on the first sound effect channel, the hit on the second.
  const char* played = "sound1=battle_click.wav sound2=battle_hit.wav";
  EXPECT_EQ(LineStarting(capture, "probe open"), probe("open", "missing", "sound1=none sound2=none"));
  EXPECT_EQ(LineStarting(capture, "probe dialog"), probe("dialog", "ok", played));
  EXPECT_EQ(LineStarting(capture, "probe dissolved"), probe("dissolved", "missing", played));

  // The foe's box on screen, and what its pixels show frame by frame.
  const int foe[4] = {820, 230, 950, 480};
  auto count = [&](const Shot& shot, auto test) { return shot.Count(foe[0], foe[1], foe[2], foe[3], test); };
  auto background = [](int r, int g, int b) { return std::abs(r - 18) <= 3 && std::abs(g - 23) <= 3 && std::abs(b - 41) <= 3; };
  auto blue = [](int r, int, int b) { return b > 150 && b > r + 60; };
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  auto stone = [](int r, int g, int b) { return r > 30 && std::abs(r - g) <= 8 && std::abs(g - b) <= 12; };
  auto ember = [](int r, int g, int b) { return r > 200 && g > 90 && g < 160 && b < 60; };
  const Shot open(dir.Path("open.png")), hit(dir.Path("hit.png")), dialog(dir.Path("dialog.png")),
      dissolving(dir.Path("dissolving.png")), gone(dir.Path("gone.png"));
  ASSERT_EQ(open.w, 1280);
  EXPECT_GT(count(open, blue), 1000);
  EXPECT_GT(count(hit, white), 1000);  // the hit flash
  EXPECT_EQ(count(hit, blue), 0);
  // The caster (red) on the left; the hero (yellow) in its view at the bottom left.
  EXPECT_GT(open.Count(340, 250, 460, 470, [](int r, int g, int b) { return r > 200 && g < 100 && b < 80; }), 1000);
  EXPECT_GT(open.Count(20, 40, 260, 280, [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; }), 500);
  // The dialog's panel over the blurred backdrop: the screen's own texts are not in it.
  EXPECT_GT(dialog.Count(400, 230, 880, 500, [](int r, int g, int b) { return std::abs(r - 30) <= 4 && std::abs(g - 35) <= 4 && std::abs(b - 55) <= 4; }), 5000);
  EXPECT_EQ(dialog.Count(540, 600, 740, 640, white), 0);
  EXPECT_GT(open.Count(540, 600, 740, 640, white), 50);  // "准备 Ready"
  // Stone, eaten by the dissolve through its burning edge, then gone.
  EXPECT_GT(count(dissolving, stone), 100);
  EXPECT_GT(count(dissolving, ember), 50);
  EXPECT_GT(count(dissolving, background), 1000);
  EXPECT_EQ(count(dissolving, blue), 0);
  EXPECT_EQ(count(gone, [&](int r, int g, int b) { return !background(r, g, b); }), 0);
}

}  // namespace
}  // namespace ferrule
