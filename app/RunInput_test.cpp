// `ferrule run --input` on a scene of the controls with scripts: what the input does reaches
// the scripts, the screenshot shows the scrolled list, and bad input files stop the run. On
// the carousel scene, drags and taps turn the cards and a text field lifts its panel. On the
// linked-text scene, links show in their colour, a tap reports one, a marker follows an object
// and the canvas fits screens of several shapes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/RunCommand.h"
#include "app/RunTestSupport.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"
#include "services/GlobalData.h"

namespace ferrule {
namespace {

using runtest::Shot;
using runtest::HasLine;

namespace fs = std::filesystem;

// A copy of a test install with its (binary) empty manifest bundle.
std::string MakeInstall(engine::asset_testing::TempFolder& dir, const std::string& folder = "controls") {
  const fs::path root = dir.Path("install");
  fs::copy(FERRULE_TESTDATA "/" + folder, root, fs::copy_options::recursive);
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

TEST(RunInputTest, TheCarouselTurnsByDragAndTapAndThePanelRisesAboveTheKeyboard) {
  engine::asset_testing::TempFolder dir;
  RunOptions options;
  options.install_dir = MakeInstall(dir, "carousel");
  options.persistent_dir = dir.Path("persistent");
  options.frames = 150;
  options.fixed_dt = 1.0f / 30;
  options.input_file = std::string(FERRULE_TESTDATA "/carousel/input.json");
  options.screenshots = {{5, dir.Path("rest.png")},      {55, dir.Path("dragged.png")},
                         {105, dir.Path("tapped.png")},  {125, dir.Path("lifted.png")},
                         {148, dir.Path("dropped.png")}};
  engine::ScopedLogCapture capture;
  ASSERT_EQ(ferrule::Run(options), 0);

  // The front card's mark above its icon, at the carousel's centre; its effect below the icon.
  const std::array<int, 3> red{229, 25, 25}, green{25, 229, 25}, blue{25, 25, 229}, magenta{255, 0, 255};
  struct Front {
    const char* shot;
    std::array<int, 3> colour;
  };
  const Front fronts[] = {{"rest.png", red}, {"dragged.png", green}, {"tapped.png", blue}};
  for (const Front& f : fronts) {
    const Shot shot(dir.Path(f.shot));
    ASSERT_EQ(shot.w, 1280) << f.shot;
    const std::array<int, 3> card = shot.At(640, 360 + 120 + 100);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(card[c], f.colour[c], 2) << f.shot << " channel " << c;
    EXPECT_EQ(shot.At(640, 360 + 120 - 100), magenta) << f.shot;
  }

  // The panel (grey) sits at the bottom, rises by the keyboard's 288 pixels, then drops back.
  const std::array<int, 3> grey{127, 127, 127};
  auto near_grey = [&](const std::array<int, 3>& p) { return std::abs(p[0] - grey[0]) <= 2 && p[1] == p[0]; };
  const Shot lifted(dir.Path("lifted.png")), dropped(dir.Path("dropped.png"));
  EXPECT_TRUE(near_grey(lifted.At(400, 288 + 20)));
  EXPECT_FALSE(near_grey(lifted.At(400, 20)));
  EXPECT_TRUE(near_grey(dropped.At(400, 20)));
  EXPECT_FALSE(near_grey(dropped.At(400, 288 + 20)));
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

// The linked-text scene: the links in their colour, a tap on the first one reported to the
// script (a tap beside the text reports nothing), and the marker over the moving object.
TEST(RunInputTest, LinksShowInTheirColourAndATapReportsTheFirstOne) {
  engine::asset_testing::TempFolder dir;
  RunOptions options;
  options.install_dir = MakeInstall(dir, "linktext");
  options.persistent_dir = dir.Path("persistent");
  options.frames = 45;
  options.fixed_dt = 1.0f / 30;
  options.input_file = std::string(FERRULE_TESTDATA "/linktext/input.json");
  options.screenshots = {{10, dir.Path("early.png")}, {40, dir.Path("late.png")}};
  engine::ScopedLogCapture capture;
  ASSERT_EQ(ferrule::Run(options), 0);
  EXPECT_TRUE(HasLine(capture, "link item 1001 Sword"));
  EXPECT_FALSE(HasLine(capture, "link item 1002 Shield"));
  int reports = 0;
  for (const engine::LogEntry& e : capture.entries()) reports += e.text.rfind("link ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(reports, 1);

  // The chat line's rect (y 570..650): link-coloured pixels under the
  // first word and the second, none in the plain word between them.
  const Shot early(dir.Path("early.png"));
  ASSERT_EQ(early.w, 1280);
  auto link_pixels = [&](int x0, int x1) {
    int n = 0;
    for (int y = 570; y < 650; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::array<int, 3> p = early.At(x, y);
        n += std::abs(p[0] - 0x7E) <= 3 && std::abs(p[1] - 0x27) <= 3 && std::abs(p[2] - 0x24) <= 3 ? 1 : 0;
      }
    return n;
  };
  const std::array<int, 3> white{255, 255, 255};
  int plain = 0;
  for (int y = 570; y < 650; ++y)
    for (int x = 190; x < 700; ++x) plain += early.At(x, y) == white ? 1 : 0;
  EXPECT_GT(link_pixels(190, 330), 50);   // "Sword"
  EXPECT_GT(plain, 50);                   // " and " in the text's own white
  EXPECT_GT(link_pixels(330, 700), 50);   // "Shield"

  // The marker (green, 40 x 40) sits where the object is: 100 pixels a unit from the centre,
  // the object 3 units further right 30 frames later.
  auto marker_x = [](const Shot& shot) {
    int sum = 0, n = 0;
    for (int x = 0; x < shot.w; ++x) {
      const std::array<int, 3> p = shot.At(x, 360);
      if (p[1] > 200 && p[0] < 60 && p[2] < 60) sum += x, ++n;
    }
    EXPECT_NEAR(n, 40, 2);
    return n > 0 ? static_cast<float>(sum) / static_cast<float>(n) : -1.0f;
  };
  const Shot late(dir.Path("late.png"));
  const float x_early = marker_x(early), x_late = marker_x(late);
  EXPECT_NEAR(x_early, 640 - 210, 2);   // nine script updates: the object at x = -2.1
  EXPECT_NEAR(x_late - x_early, 300, 2);
  EXPECT_NEAR(early.At(static_cast<int>(x_early), 360)[1], 229, 3);
}

// CanvasControl and RectTransformControl on several screens: the scale factor and black sides
// in GlobalData, the design-size stage scaled into the screen with black bands on the long
// axis of a narrow screen, and the panel's size.
TEST(RunInputTest, TheCanvasFitsScreensOfSeveralShapes) {
  engine::asset_testing::TempFolder dir;
  const std::string install = MakeInstall(dir, "linktext");
  struct Case {
    int w, h;
    float scale, black;
    const char* panel;
    std::array<int, 2> band, stage;   // a pixel outside the stage, one just inside it
  };
  const Case cases[] = {
      {1280, 720, 1.0f, 0.0f, "panel 1280.0 720.0", {-1, -1}, {2, 2}},
      {1024, 768, 0.8f, 120.0f, "panel 1280.0 960.0", {512, 768 - 40}, {512, 768 - 96 - 4}},
      {2048, 1536, 1.6f, 120.0f, "panel 1280.0 960.0", {1024, 1536 - 180}, {1024, 1536 - 192 - 4}},
      {1800, 720, 1.0f, 0.0f, "panel 1800.0 720.0", {250, 360}, {264, 360}},
  };
  const std::array<int, 3> stage_colour{51, 76, 127}, black{0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    GlobalData::Instance().blackSide = 0;
    RunOptions options;
    options.install_dir = install;
    options.persistent_dir = dir.Path("persistent");
    options.frames = 3;
    options.fixed_dt = 1.0f / 30;
    options.screen = std::make_pair(c.w, c.h);
    options.screenshots = {{3, dir.Path("screen.png")}};
    engine::ScopedLogCapture capture;
    ASSERT_EQ(ferrule::Run(options), 0);
    EXPECT_FLOAT_EQ(GlobalData::Instance().scaleFactor, c.scale);
    EXPECT_FLOAT_EQ(GlobalData::Instance().blackSide, c.black);
    EXPECT_TRUE(HasLine(capture, c.panel));
    const Shot shot(dir.Path("screen.png"));
    ASSERT_EQ(shot.w, c.w);
    ASSERT_EQ(shot.h, c.h);
    auto near = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
      for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 2) return false;
      return true;
    };
    EXPECT_TRUE(near(shot.At(c.stage[0], c.stage[1]), stage_colour));
    if (c.band[0] >= 0) {
      EXPECT_TRUE(near(shot.At(c.band[0], c.band[1]), black));
    }
  }
  GlobalData::Instance().scaleFactor = 1;
  GlobalData::Instance().blackSide = 0;
}

}  // namespace
}  // namespace ferrule
