// `ferrule demo` in-process: every stage of the sample path on a hand-stepped clock.
#include "app/DemoCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/RunTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/PngCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camerarig/CameraRig.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/GameSound.h"
#include "ui/HrefTextControl.h"
#include "ui/UIBoxBlur.h"
#include "ui/TypewriterEffect.h"
#include "world/MarchArmy.h"

namespace ferrule {
namespace {

using runtest::Shot;

// What the demo printed, read back after it ran.
class Output {
 public:
  // tmpfile gives a file that disappears when it is closed, so the test has no output file to
  // clean up.
  Output() : m_file(std::tmpfile()) {}
  ~Output() { std::fclose(m_file); }
  std::FILE* file() { return m_file; }
  std::string Text() {
    // Flushes what the demo wrote, then reads from the start, so each call returns the whole
    // output and the text may be asked for repeatedly, as the failure messages do.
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

// Null both when no object is found at the path and when the object has no such component, so one
// check covers the two.
template <class T>
T* Component(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go ? go->GetComponent<T>() : nullptr;
}

// Plays the demo once to its end and checks it three ways: the live objects at chosen stages,
// through the callback; the printed and logged lines; and the colours in the kept screenshots.
TEST_F(DemoCommandTest, TheWholePathFromTheFirstSceneThroughTheGamesScreens) {
  engine::ScopedLogCapture log;
  Output out;
  DemoOptions options;
  // Coarse steps: the screens' input is timed in seconds, and each frame is drawn.
  options.fixed_dt = 1.0f / 20;
  options.frames = 20000;  // a bound for a failing run; a passing one ends long before
  // Well under the default of 2097152 bytes, which is there to make a download long enough to
  // watch.
  options.patch_filler_bytes = 300000;
  // The screenshots are read after RunDemo has returned, when a folder that was not kept would be
  // gone.
  options.keep = true;
  options.out = out.file();

  // What each stage's screen holds, read while it is up.
  std::vector<std::string> seen;
  // Runs inside RunDemo, so a failed ASSERT here returns from the lambda only: the demo plays on
  // and the test still reports the failure. What the lambda captures by reference outlives the
  // call.
  options.on_stage = [&](const std::string& stage) {
    seen.push_back(stage);
    if (stage == "home opened") {
      EXPECT_NE(Component<engine::Button>("Canvas/Home/BtnWorld"), nullptr);
      EXPECT_NE(Component<Pelkar::UI::TypewriterEffect>("Canvas/Home/Typer"), nullptr);
      EXPECT_NE(Component<HrefTextControl>("Canvas/Home/Panel/Link"), nullptr);
      // A few hundred lines on a handful of items.
      const int items = engine::GameObject::Find("Canvas/Home/List/Viewport/Content")->transform()->childCount();
      // The log check further down expects 300 lines, so this range shows that items are reused
      // and not made one for each line.
      EXPECT_GE(items, 8);
      EXPECT_LE(items, 14);
    } else if (stage == "home: long press") {
      // The atlas's sprites are on the buttons by now.
      engine::Image* world = Component<engine::Image>("Canvas/Home/BtnWorld");
      ASSERT_NE(world, nullptr);
      ASSERT_NE(world->sprite(), nullptr);
      EXPECT_EQ(world->sprite()->name(), "home_btn_green");
      EXPECT_EQ(Component<engine::Text>("Canvas/Home/Panel/Note")->text(), "已领取每日奖励 Daily reward claimed");
    } else if (stage == "home: notice closed") {
      // The buttons' click, on the first sound effect channel.
      engine::AudioSource* channel = GameSound::_GetAudioSource(1);
      ASSERT_NE(channel, nullptr);
      ASSERT_NE(channel->clip(), nullptr);
      EXPECT_EQ(channel->clip()->name(), "click.wav");
      EXPECT_EQ(engine::GameObject::Find("Canvas/Home/LinkPanel"), nullptr);
    } else if (stage == "home: notice link opened its panel") {
      engine::Text* body = Component<engine::Text>("Canvas/Home/LinkPanel/Body");
      ASSERT_NE(body, nullptr);
      EXPECT_NE(body->text().find("The siege opens"), std::string::npos) << body->text();
    } else if (stage == "home: sound toggled off") {
      EXPECT_FALSE(Component<engine::Toggle>("Canvas/Home/Panel/Toggle")->isOn());
      EXPECT_EQ(Component<engine::Text>("Canvas/Home/Panel/ToggleLabel")->text(), "音效 Sound: 关 off");
    } else if (stage == "home: volume slid up") {
      EXPECT_GE(Component<engine::Slider>("Canvas/Home/Panel/Slider")->value(), 0.9f);
      EXPECT_GE(Component<engine::Image>("Canvas/Home/Panel/Slider/Fill")->fillAmount(), 0.9f);
    } else if (stage == "home: chat lifted above the keyboard") {
      auto* chat = static_cast<engine::RectTransform*>(engine::GameObject::Find("Canvas/Home/Chat")->transform());
      EXPECT_GE(chat->anchoredPosition().y, 250);
    } else if (stage == "home: chat sent") {
      // The same text that the demo's input script types into the field, non-ASCII characters
      // included.
      EXPECT_EQ(Component<engine::Text>("Canvas/Home/Chat/Sent")->text(), "你好 hi");
    } else if (stage == "world: tiles planted from chunks") {
      EXPECT_NE(engine::GameObject::Find("Canvas/World/BtnBattle"), nullptr);
      const engine::Tilemap* ground = Component<engine::Tilemap>("WorldRoot/WorldMap/Ground");
      ASSERT_NE(ground, nullptr);
      EXPECT_TRUE(ground->HasTile({0, 0, 0}));
    } else if (stage == "world: armies marching") {
      EXPECT_NE(Component<MarchArmy>("WorldRoot/WorldMap/Armies/Scout"), nullptr);
      EXPECT_NE(Component<MarchArmy>("WorldRoot/WorldMap/Armies/Foe"), nullptr);
    } else if (stage == "world: camera following the scout") {
      EXPECT_NE(Component<engine::CameraRig>("Main Camera"), nullptr);
    } else if (stage == "battle: units ready") {
      EXPECT_NE(Component<engine::Animator>("Stage/Left/LeftUnit"), nullptr);
      EXPECT_NE(Component<engine::PlayableDirector>("Stage/Left/LeftUnit"), nullptr);
      EXPECT_NE(Component<engine::Animator>("Stage/Right/RightUnit"), nullptr);
      EXPECT_NE(Component<engine::Button>("Canvas/Battle/BtnLeave"), nullptr);
    } else if (stage == "battle: hit with flash and shake") {
      // The hit's sound on the second channel.
      engine::AudioSource* channel = GameSound::_GetAudioSource(2);
      ASSERT_NE(channel, nullptr);
      ASSERT_NE(channel->clip(), nullptr);
      EXPECT_EQ(channel->clip()->name(), "battle_hit.wav");
    } else if (stage == "battle: dialog over a blurred backdrop") {
      EXPECT_NE(Component<Pelkar::Fx::UIBoxBlur>("Canvas/BattleDialog"), nullptr);
    }
  };
  ASSERT_EQ(RunDemo(options), 0) << out.Text();

  const std::string text = out.Text();
  // A stage line looks like "ferrule demo: [12/41] home opened". Searching from the bracket on
  // pins the start of the name and leaves the numbers out, so adding a stage does not upset this
  // list.
  for (const char* stage :
       {"] first scene", "] launcher scene open", "] installer archives unpacked", "] patch list fetched",
        "] update notice shown and pressed", "] patch downloaded", "] patch verified and unpacked",
        "] login scene open", "] patched scripts running", "] logged in to the game server",
        "] messages exchanged", "] home opened", "] home: greeting typed", "] home: long press",
        "] home: notice link opened its panel", "] home: notice closed", "] home: list scrolled",
        "] home: sound toggled off", "] home: volume slid up", "] home: card chosen",
        "] home: chat lifted above the keyboard", "] home: chat sent", "] home: transition to the world",
        "] world opened", "] world: scout arrived, fog lifted", "] battle opened", "] battle: turned to stone",
        "] battle: dissolved", "] battle: left", "] finished"})
    EXPECT_NE(text.find(stage), std::string::npos) << stage << "\n" << text;
  // RunDemo gave 0, so the stages were all reported and seen cannot be empty here.
  EXPECT_EQ(seen.back(), "quit");
  // The patch is one version above the package, so 101 means that the sample declares 100.
  EXPECT_NE(text.find("done: patch 101 installed, 3 messages exchanged"), std::string::npos) << text;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GameApp.OnApplicationQuit after"));
  // The launcher's screen reached the terminal.
  EXPECT_NE(text.find("  launcher: checking game server status"), std::string::npos) << text;
  EXPECT_NE(text.find("  notice: New update is available."), std::string::npos) << text;
  EXPECT_NE(text.find("  progress: "), std::string::npos) << text;

  using engine::LogLevel;
  EXPECT_TRUE(log.Contains(LogLevel::Info, "pressing the notice STRID_PROMPT_NEWUPDATES"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Session: patched scripts, version 101"));
  // The packaged scripts must not have started a session at all: the patch has to be in place
  // before the login.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Session: packaged scripts"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Session: logged in, the server says 'hello sample-player'"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Session: pong 3"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Session: the server closed the session after 3 pings; opening the home screen"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Home: the list shows 300 lines"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Stage: home card 1 chosen"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Stage: home chat sent: 你好 hi"));
  // No error line but the keyboard components' own trace of the keyboard's height.
  std::vector<std::string> errors;
  // rfind with position 0 looks for the text at the start of the line only, which makes it a
  // prefix test. The two numbers are compared as whole lines, so an error that merely contains one
  // of them still counts.
  for (const std::string& line : log.Lines(LogLevel::Error))
    if (line.rfind("on will show called", 0) != 0 && line.rfind("keyboard wrap ", 0) != 0 && line != "288" &&
        line != "0.25")
      errors.push_back(line);
  // Compared with an empty list and not by size, so a failure prints the lines themselves.
  EXPECT_EQ(errors, std::vector<std::string>{});

  // The screens as a player saw them.
  const std::string marker = "copied to ";
  const size_t at = text.find(marker);
  ASSERT_NE(at, std::string::npos);
  // Cuts the path out of "copied to PATH (kept)". The length is the position of the suffix less
  // the position where the path starts; the suffix is printed because keep is set.
  const std::filesystem::path install = text.substr(at + marker.size(), text.find(" (kept)", at) - at - marker.size());
  const std::filesystem::path shots = install.parent_path() / "screenshots";
  // Finds a picture by the end of its name, since the number in front depends on how many were
  // taken before. For "home-opened" and "16-home-opened.png", 18 characters, the comparison starts
  // at 18 - 11 - 4 = 3. The size test keeps that subtraction from wrapping below zero.
  auto shot_of = [&](const std::string& label) {
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > label.size() + 4 && name.compare(name.size() - label.size() - 4, label.size(), label) == 0)
        return entry.path();
    }
    ADD_FAILURE() << "no screenshot of " << label;
    return std::filesystem::path();
  };
  struct Pixel {
    const char* shot;
    // y counts upward: the lifted chat line is probed at 320 and the backdrop below it at 50.
    int x, y;
    std::array<int, 3> colour;
    const char* what;
  };
  // The names are what FileLabel makes of the stage names, so renaming a stage in the demo means
  // changing them here.
  const Pixel pixels[] = {
      {"home-long-press", 450, 20, {23, 33, 56}, "the home backdrop"},
      {"home-long-press", 50, 480, {38, 52, 84}, "the panel, slid in"},
      {"home-long-press", 80, 35, {46, 160, 90}, "the green world button"},
      {"home-notice-link-opened-its-panel", 400, 300, {82, 51, 36}, "the notice panel"},
      {"home-chat-lifted-above-the-keyboard", 1200, 320, {51, 66, 102}, "the chat line, lifted"},
      {"home-chat-lifted-above-the-keyboard", 1200, 50, {23, 33, 56}, "the backdrop below it"},
      {"home-chat-sent", 1200, 50, {51, 66, 102}, "the chat line back down"},
      {"home-chat-sent", 1030, 345, {214, 172, 60}, "card 1 (gold) turned to the front"},
      {"home-transition-to-the-world", 20, 700, {0, 0, 0}, "the screen around the home panel scaling away"},
      {"world-scout-arrived-fog-lifted", 640, 109, {24, 66, 120}, "the water"},
      {"world-scout-arrived-fog-lifted", 640, 280, {220, 40, 200}, "the scout, held at the framing point"},
      {"world-scout-arrived-fog-lifted", 1100, 40, {140, 41, 31}, "the battle button"},
      {"battle-units-ready", 910, 330, {59, 104, 205}, "the blue foe"},
      {"battle-hit-with-flash-and-shake", 150, 100, {240, 196, 69}, "the hero in its view"},
      {"battle-turned-to-stone", 910, 330, {76, 73, 69}, "the foe in stone"},
      {"battle-dialog-over-a-blurred-backdrop", 450, 479, {30, 35, 55}, "the dialog panel"},
  };
  // Every screen of the game shows something: at most half of it black.
  for (const auto& entry : std::filesystem::directory_iterator(shots)) {
    const std::string name = entry.path().filename().string();
    // A label follows the number and a dash, as in "16-home-opened.png", so these match the stage
    // pictures of the three game screens.
    if (name.find("-home-") == std::string::npos && name.find("-world-") == std::string::npos &&
        name.find("-battle-") == std::string::npos)
      continue;
    const Shot shot(entry.path());
    size_t black = 0;
    // Four bytes make a pixel, which counts as black when its red, green and blue are all under 8.
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
      black += shot.rgba[i] < 8 && shot.rgba[i + 1] < 8 && shot.rgba[i + 2] < 8;
    // Bytes divided by 8 are half the pixels: 1280 x 720 gives 3686400 bytes, 921600 pixels and a
    // limit of 460800.
    EXPECT_LT(black, shot.rgba.size() / 8) << name << " is mostly black";
  }
  for (const Pixel& p : pixels) {
    const Shot shot(shot_of(p.shot));
    // The probes are fixed pixel positions and mean something only at the default screen size,
    // which the options left alone.
    ASSERT_EQ(shot.w, 1280) << p.shot;
    const std::array<int, 3> got = shot.At(p.x, p.y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], p.colour[c], 3) << p.what << " in " << p.shot << ", channel " << c;
  }
  // The demo left its folder because of keep, so the test removes it. The parent of install also
  // holds the persistent data, the input file and the screenshots.
  std::filesystem::remove_all(install.parent_path());
}

// The folder does not exist, so RunDemo stops while making the install, before a server or the
// client is started. The reason comes from MakeInstall and is passed on by Fail.
TEST_F(DemoCommandTest, AFolderThatIsNoSampleFailsWithOneClearLine) {
  Output out;
  DemoOptions options;
  options.sample_dir = std::filesystem::temp_directory_path() / "ferrule-no-such-sample";
  options.out = out.file();
  EXPECT_EQ(RunDemo(options), 1);
  EXPECT_NE(out.Text().find("ferrule demo: failed: "), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("is not a sample folder"), std::string::npos) << out.Text();
}

// Follows the smallest budget. Before frame 0 the first scene is passed, then that frame is
// stepped; before frame 1 the launcher scene is passed and the budget check stops the loop, which
// leaves the unpacking as the first stage not reached.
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
  // Numbered 1 because the first scene's stage is passed before a frame is drawn and gets no
  // picture; the first one is taken after the step, when the launcher scene is active.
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
  // 0.5 and 3 have exact float values, so plain equality holds for both fields.
  EXPECT_EQ(options->fixed_dt, 0.5f);
  EXPECT_EQ(options->timeout_seconds, 3.0f);
  EXPECT_EQ(options->screen, (std::pair<int, int>(800, 600)));
  // The cases are a frame count of zero, a missing value, a negative time, an unknown option, a
  // second folder and a screen size without its height. "-1" is taken as the timeout's value and
  // fails there, not as an unknown option.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--frames", "0"}, {"--fixed-dt"}, {"--timeout", "-1"}, {"--nope"}, {"a", "b"}, {"--screen", "8x"}}) {
    EXPECT_FALSE(ParseDemoOptions(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace ferrule
