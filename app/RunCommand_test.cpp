/*
 * Checks the parser and whole runs from outside, by returned options, exit codes, captured log
 * lines and the PNG files left in a temporary folder. The runs open the sample install with a
 * fixed time step and two or three frames, so they end without a quit. The screen size is reached
 * through a static call, so the test that asks for 800 x 600 puts the default back before its
 * second run. The signal test works in a child process, because what it checks is the end of that
 * process.
 */
#include "app/RunCommand.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetsTesting.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/lua/Interrupt.h"

#ifndef FERRULE_SAMPLE_DIR
// Being relative, this fallback is looked up from the directory the test is started in.
#define FERRULE_SAMPLE_DIR "sample"
#endif

namespace ferrule {
namespace {

TEST(RunCommandTest, ScreenAndScreenshotOptionsAreCheckedWhole) {
  struct Case {
    std::vector<std::string> args;
    const char* error;   // nullptr: accepted
  };
  // The refused rows sit on the edges: no height, a zero side, a side of 9000, frame 0 where
  // counting starts at 1, nothing after the colon, and a flag with no argument left.
  const Case cases[] = {
      {{"dir", "--screen", "800x600", "--screenshot", "30:shot.png", "--screenshot", "2:b.png"}, nullptr},
      {{"dir", "--screen", "800"}, "--screen takes WIDTHxHEIGHT"},
      {{"dir", "--screen", "0x600"}, "--screen takes WIDTHxHEIGHT"},
      {{"dir", "--screen", "9000x10"}, "--screen takes WIDTHxHEIGHT"},
      {{"dir", "--screen"}, "--screen needs a value"},
      {{"dir", "--screenshot", "shot.png"}, "--screenshot takes FRAME:PATH"},
      {{"dir", "--screenshot", "0:shot.png"}, "--screenshot takes FRAME:PATH"},
      {{"dir", "--screenshot", "3:"}, "--screenshot takes FRAME:PATH"},
      {{"dir", "--screenshot"}, "--screenshot takes FRAME:PATH"},
      {{"dir", "--scene"}, "--scene needs a scene name"},
      {{"dir", "--scene", ""}, "--scene needs a scene name"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = ParseRunOptions(c.args, error);
    if (c.error == nullptr) {
      ASSERT_TRUE(options) << error;
      // These values are fixed for every accepted row, so a new accepted row must use the same
      // arguments or bring its own expectations.
      EXPECT_EQ(options->screen, (std::pair<int, int>(800, 600)));
      ASSERT_EQ(options->screenshots.size(), 2u);
      // Frame 30 was given before frame 2 and stays first: the parser keeps the order of the
      // arguments.
      EXPECT_EQ(options->screenshots[0].frame, 30);
      EXPECT_EQ(options->screenshots[0].path, "shot.png");
    } else {
      // Each row needs at least two arguments, since the failure message reads the second.
      EXPECT_FALSE(options) << c.args[1];
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(RunCommandTest, SceneOptionOpensThatSceneAndAnUnknownOneFailsTheRun) {
  std::string error;
  auto options = ParseRunOptions({"dir", "--scene", "SceneLogin"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->scene, "SceneLogin");

  engine::asset_testing::TempFolder dir;
  RunOptions run;
  run.install_dir = FERRULE_SAMPLE_DIR;
  run.persistent_dir = dir.Path("persistent");
  run.frames = 2;
  run.fixed_dt = 1.0f / 30;
  run.scene = "NoSuchScene";
  engine::ScopedLogCapture capture;
  EXPECT_EQ(ferrule::Run(run), 1);
  bool named = false;
  for (const engine::LogEntry& e : capture.entries())
    named |= e.text.find("Scene 'NoSuchScene' couldn't be loaded") != std::string::npos;
  EXPECT_TRUE(named);
}

// The size is {0, 0} when the decoder returns an error text; an empty text means success.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!engine::PngCodec::Decode(bytes, w, h, rgba).empty()) return {0, 0};
  return {w, h};
}

TEST(RunCommandTest, ScreenshotsOfTheSampleAtTheScreenSize) {
  engine::asset_testing::TempFolder dir;
  RunOptions options;
  options.install_dir = FERRULE_SAMPLE_DIR;
  options.persistent_dir = dir.Path("persistent");
  options.frames = 3;
  options.fixed_dt = 1.0f / 30;
  options.screenshots = {{2, dir.Path("two.png")}, {3, dir.Path("no/such/folder/three.png")}, {9, dir.Path("nine.png")}};
  options.screen = std::pair<int, int>(800, 600);
  // The unwritable path and the frame never reached fail the run; the good one is written.
  EXPECT_EQ(ferrule::Run(options), 1);
  EXPECT_EQ(PngSize(dir.Path("two.png")), (std::pair<int, int>(800, 600)));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("no/such/folder/three.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("nine.png")));

  options.screen.reset();
  // The run above asked for 800 x 600, and this one passes no size, so the default is set by hand.
  engine::Screen::SetResolution(1280, 720);
  options.screenshots = {{3, dir.Path("default.png")}};
  EXPECT_EQ(ferrule::Run(options), 0);
  EXPECT_EQ(PngSize(dir.Path("default.png")), (std::pair<int, int>(1280, 720)));
}

TEST(RunCommandDeathTest, ASecondStopSignalEndsTheProgramAtOnce) {
  // In this style the child starts the test binary afresh instead of going on from a fork of a
  // process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statuses are 128 plus the signal number: 128 + 15 for SIGTERM, 128 + 2 for SIGINT.
  for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
    // The child's own exits, 1 if the first signal wasn't noted and 2 if it outlived the second,
    // differ from both expected statuses, so the reported code tells which step failed.
    EXPECT_EXIT(
        {
          InstallStopSignals();
          std::raise(signal);
          // The first one only asks: the run (and a busy script) stops in the normal way.
          if (!StopSignalled() || !engine::lua::InterruptRequested()) std::_Exit(1);
          std::raise(signal);
          std::_Exit(2);
        },
        testing::ExitedWithCode(status), "");
  }
}

}  // namespace
}  // namespace ferrule
