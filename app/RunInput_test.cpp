// `ferrule run --input` on a scene of the controls with scripts: what the input does reaches
// the scripts, the screenshot shows the scrolled list, and bad input files stop the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/RunCommand.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"

namespace ferrule {
namespace {

namespace fs = std::filesystem;

// A copy of the test install with its (binary) empty manifest bundle.
std::string MakeInstall(engine::asset_testing::TempFolder& dir) {
  const fs::path root = dir.Path("install");
  fs::copy(FERRULE_TESTDATA "/controls", root, fs::copy_options::recursive);
  const std::string manifest = engine::AssetBundleManifest::Serialize({});
  const std::vector<uint8_t> bundle = engine::BundleFormat::Write(
      engine::AssetBundleManifest::kBundleName,
      {{engine::AssetBundleManifest::kAssetName, engine::BundleEntryKind::Manifest,
        std::vector<uint8_t>(manifest.begin(), manifest.end())}},
      {});
  fs::create_directories(root / "StreamingAssets" / "AssetBundle");
  std::ofstream(root / "StreamingAssets" / "AssetBundle" / "AssetBundle", std::ios::binary)
      .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
  return root.string();
}

bool HasLine(const engine::ScopedLogCapture& capture, const std::string& text) {
  for (const engine::LogEntry& e : capture.entries())
    if (e.text == text) return true;
  return false;
}

TEST(RunInputTest, InputReachesTheScriptsAndTheScreenshotShowsTheScrolledList) {
  engine::asset_testing::TempFolder dir;
  RunOptions options;
  options.install_dir = MakeInstall(dir);
  options.persistent_dir = dir.Path("persistent");
  options.frames = 90;
  options.fixed_dt = 1.0f / 30;
  options.input_file = std::string(FERRULE_TESTDATA "/controls/input.json");
  options.screenshots = {{30, dir.Path("scrolled.png")}};
  engine::ScopedLogCapture capture;
  EXPECT_EQ(ferrule::Run(options), 0);

  // The first fill, then the drag's recycled lines, one at a time.
  EXPECT_TRUE(HasLine(capture, "fill Item 0"));
  EXPECT_TRUE(HasLine(capture, "fill Itemclone6 6"));
  EXPECT_TRUE(HasLine(capture, "fill Item 7"));
  EXPECT_TRUE(HasLine(capture, "list drag begin"));
  EXPECT_TRUE(HasLine(capture, "list drag end"));
  EXPECT_TRUE(HasLine(capture, "joystick start"));
  EXPECT_TRUE(HasLine(capture, "joystick end 1.00 0.00"));
  EXPECT_TRUE(HasLine(capture, "field focused true "));
  EXPECT_TRUE(HasLine(capture, "field focused false hi"));
  // A path that finds nothing is an error line, and the run goes on.
  EXPECT_TRUE(HasLine(capture, "input entry 3: no object at path \"Canvas/Nowhere\""));

  // The list, scrolled by two lines and more: its items still cover the viewport.
  std::ifstream in(dir.Path("scrolled.png"), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_EQ(engine::PngCodec::Decode(bytes, w, h, rgba), "");
  ASSERT_EQ(w, 1280);
  // Rows from the top; the item colour (0.9, 0.8, 0.3) in the middle of the list.
  const size_t at = (static_cast<size_t>(h - 360) * w + 640) * 4;
  EXPECT_GT(rgba[at], 200);
  EXPECT_LT(rgba[at + 2], 120);
}

TEST(RunInputTest, BadInputFilesStopTheRunBeforeItsFirstFrame) {
  engine::asset_testing::TempFolder dir;
  const std::string install = MakeInstall(dir);
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[{\"tap\": [1, 2]", "input file is not JSON"},
      {"[{\"frame\": 2, \"pinch\": 3}]", "input entry 1 {\"frame\":2,\"pinch\":3}: unknown entry kind \"pinch\""},
  };
  for (const Case& c : cases) {
    std::ofstream(dir.Path("input.json")) << c.text;
    RunOptions options;
    options.install_dir = install;
    options.persistent_dir = dir.Path("persistent");
    options.frames = 5;
    options.fixed_dt = 1.0f / 30;
    options.input_file = dir.Path("input.json");
    engine::ScopedLogCapture capture;
    EXPECT_EQ(ferrule::Run(options), 2) << c.text;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.error)) << c.text;
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Info, "fill Item 0")) << "a frame ran";
  }
  std::string error;
  EXPECT_TRUE(ParseRunOptions({"dir", "--input", "in.json"}, error).has_value());
  EXPECT_FALSE(ParseRunOptions({"dir", "--input"}, error).has_value());
  EXPECT_EQ(error, "--input needs a value");
}

}  // namespace
}  // namespace ferrule
