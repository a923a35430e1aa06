// `ferrule demo` in-process: every stage of the sample path on a hand-stepped clock.
#include "app/DemoCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace ferrule {
namespace {

// What the demo printed, read back after it ran.
class Output {
 public:
  Output() : m_file(std::tmpfile()) {}
  ~Output() { std::fclose(m_file); }
  std::FILE* file() { return m_file; }
  std::string Text() {
    std::fflush(m_file);
    std::rewind(m_file);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) text.append(buffer, n);
    return text;
  }

 private:
  std::FILE* m_file;
};

// Each run starts from a fresh application (a run before this one in the process asked to quit).
class DemoCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::ResetForTests(); }
  void TearDown() override { engine::Application::ResetForTests(); }
};

TEST_F(DemoCommandTest, TheWholePathFromTheFirstSceneToTheQuit) {
  engine::ScopedLogCapture log;
  Output out;
  DemoOptions options;
  options.fixed_dt = 1.0f / 60;
  options.frames = 500000;  // a bound for a failing run; a passing one quits long before
  options.patch_filler_bytes = 300000;
  options.out = out.file();
  ASSERT_EQ(RunDemo(options), 0) << out.Text();

  const std::string text = out.Text();
  for (const char* stage :
       {"[1/12] first scene", "[2/12] launcher scene open", "[3/12] installer archives unpacked",
        "[4/12] patch list fetched", "[5/12] update notice shown and pressed", "[6/12] patch downloaded",
        "[7/12] patch verified and unpacked", "[8/12] login scene open", "[9/12] patched scripts running",
        "[10/12] logged in to the game server", "[11/12] messages exchanged", "[12/12] quit",
        "done: patch 101 installed, 3 messages exchanged"})
    EXPECT_NE(text.find(stage), std::string::npos) << stage << "\n" << text;
  // The launcher's screen reached the terminal.
  EXPECT_NE(text.find("  launcher: checking game server status"), std::string::npos) << text;
  EXPECT_NE(text.find("  notice: New update is available."), std::string::npos) << text;
  EXPECT_NE(text.find("  progress: "), std::string::npos) << text;

  using engine::LogLevel;
  EXPECT_TRUE(log.Contains(LogLevel::Info, "pressing the notice STRID_PROMPT_NEWUPDATES"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Session: patched scripts, version 101"));
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Session: packaged scripts"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Session: logged in, the server says 'hello sample-player'"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Session: pong 3"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GameApp.OnApplicationQuit after"));
  EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{});

  // The copy is gone again.
  const std::string marker = "copied to ";
  const size_t at = text.find(marker);
  ASSERT_NE(at, std::string::npos);
  const std::string install = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
  EXPECT_FALSE(std::filesystem::exists(install)) << install;
}

TEST_F(DemoCommandTest, AFolderThatIsNoSampleFailsWithOneClearLine) {
  Output out;
  DemoOptions options;
  options.sample_dir = std::filesystem::temp_directory_path() / "ferrule-no-such-sample";
  options.out = out.file();
  EXPECT_EQ(RunDemo(options), 1);
  EXPECT_NE(out.Text().find("ferrule demo: failed: "), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("is not a sample folder"), std::string::npos) << out.Text();
}

TEST_F(DemoCommandTest, ARunOutOfFramesNamesTheStageItStoppedBefore) {
  engine::ScopedLogCapture quiet;
  Output out;
  DemoOptions options;
  options.fixed_dt = 1.0f / 60;
  options.frames = 1;
  options.patch_filler_bytes = 0;
  options.keep = true;
  options.out = out.file();
  EXPECT_EQ(RunDemo(options), 1);
  const std::string text = out.Text();
  EXPECT_NE(text.find("ferrule demo: failed: stopped before 'installer archives unpacked': the budget of 1 frames ran out"),
            std::string::npos)
      << text;
  // The kept folder has the screen of the one scene a frame ended in (the first scene opens the
  // launcher's within its first frame).
  const std::string marker = "copied to ";
  const size_t at = text.find(marker);
  ASSERT_NE(at, std::string::npos);
  const std::filesystem::path install = text.substr(at + marker.size(), text.find(" (kept)", at) - at - marker.size());
  EXPECT_TRUE(std::filesystem::exists(install.parent_path() / "screenshots" / "1-SceneLaunch.png")) << install;
  EXPECT_TRUE(std::filesystem::exists(install / "Data" / "Resources" / "ShaderData" / "smash.bytes"));
  std::filesystem::remove_all(install.parent_path());
}

TEST_F(DemoCommandTest, Options) {
  std::string error;
  auto options = ParseDemoOptions(
      {"my-sample", "--keep", "--frames", "10", "--fixed-dt", "0.5", "--timeout", "3", "--screen", "800x600"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->sample_dir, "my-sample");
  EXPECT_TRUE(options->keep);
  EXPECT_EQ(options->frames, 10);
  EXPECT_EQ(options->fixed_dt, 0.5f);
  EXPECT_EQ(options->timeout_seconds, 3.0f);
  EXPECT_EQ(options->screen, (std::pair<int, int>(800, 600)));
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--frames", "0"}, {"--fixed-dt"}, {"--timeout", "-1"}, {"--nope"}, {"a", "b"}, {"--screen", "8x"}}) {
    EXPECT_FALSE(ParseDemoOptions(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace ferrule
