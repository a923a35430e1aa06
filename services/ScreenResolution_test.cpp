// Tests for the render-resolution setting.
#include "services/ScreenResolution.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "services/GlobalData.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::Screen;

// Gives each test its own temporary directory and freshly loaded PlayerPrefs, so a setting stored
// by one test does not reach the next.
class ScreenResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ResetForTests();
    std::string pattern = (fs::temp_directory_path() / "ferrule-sr-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and is copied to
    // m_dir only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    engine::Application::Configure({"", "", m_dir.string()});
    PlayerPrefs::Reload();
    // GlobalData is one object for the whole process, so sizes published by an earlier test are
    // wiped here.
    GlobalData::Instance().ScreenWidth = 0;
    GlobalData::Instance().ScreenHeight = 0;
  }
  void TearDown() override {
    engine::Application::ResetForTests();
    PlayerPrefs::Reload();
    fs::remove_all(m_dir);
  }
  fs::path m_dir;
  engine::Player m_player;
};

TEST(ScreenResolutionSize, TallScreensShrinkToTheSettingsHeight) {
  struct Case {
    int32_t w, h;
    int setting;
    int32_t out_w, out_h;
  };
  // 1600 x 1000 under setting 2 takes the target branch: 1000 / 1.2 is about 833, below 900, so
  // the width is 1600 / 1000 * 900 = 1440. 1920 x 900 stays, since its height is not above the
  // target.
  const Case cases[] = {
      {2400, 1080, 3, 1600, 720}, {2400, 1080, 2, 2000, 900}, {2400, 1080, 1, 2400, 1080},
      {1280, 720, 2, 1280, 720},  {1280, 720, 3, 1280, 720},  {1600, 1000, 2, 1440, 900},
      {1920, 900, 2, 1920, 900},  {1920, 1080, 3, 1280, 720}, {1000, 800, 3, 900, 720},
  };
  for (const auto& c : cases) {
    const auto size = ScreenResolution::ScaledSize(c.w, c.h, c.setting);
    EXPECT_EQ(size.width, c.out_w) << c.w << "x" << c.h << " setting " << c.setting;
    EXPECT_EQ(size.height, c.out_h) << c.w << "x" << c.h << " setting " << c.setting;
  }
}

TEST_F(ScreenResolutionTest, StoredSettingCountsOnlyWhenOneTwoOrThree) {
  EXPECT_EQ(ScreenResolution::GetSRSetting(), 1);
  for (int stored : {0, 4, -1}) {
    PlayerPrefs::SetInt("ScreenResolution", stored);
    EXPECT_EQ(ScreenResolution::GetSRSetting(), 1) << stored;
  }
  for (int stored : {1, 2, 3}) {
    PlayerPrefs::SetInt("ScreenResolution", stored);
    EXPECT_EQ(ScreenResolution::GetSRSetting(), stored);
  }
  // The loop left the number 3 stored, so reading 1 now shows that the string replaced it and is
  // not converted to a number.
  PlayerPrefs::SetString("ScreenResolution", "3");
  EXPECT_EQ(ScreenResolution::GetSRSetting(), 1);
}

TEST_F(ScreenResolutionTest, AppliesWhenMadeAndAgainOnResume) {
  // The screen size and the setting must be in place before AddComponent, because Awake applies
  // them at once.
  Screen::SetResolution(2400, 1080);
  PlayerPrefs::SetInt("ScreenResolution", 3);
  engine::ScopedLogCapture capture;
  auto* sr = engine::GameObject::Create("SR")->AddComponent<ScreenResolution>();
  EXPECT_EQ(Screen::width(), 1600);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(GlobalData::Instance().ScreenWidth, 1600);
  EXPECT_EQ(GlobalData::Instance().ScreenHeight, 720);
  EXPECT_EQ(capture.Lines(engine::LogLevel::Info), (std::vector<std::string>{"Set resolution 1600 720"}));

  // A later setting waits for the next component; a resume re-applies the first size.
  PlayerPrefs::SetInt("ScreenResolution", 2);
  // Puts the full size back by hand, so the checks below can tell which pause event acts: going to
  // pause leaves 2400, and only the resume brings back 1600. Setting 2 would have given 2000.
  Screen::SetResolution(2400, 1080);
  m_player.Pause(true);
  EXPECT_EQ(Screen::width(), 2400);
  m_player.Pause(false);
  EXPECT_EQ(Screen::width(), 1600);
  EXPECT_EQ(sr->scaleHeight, 720);
  // Already at that size: published, not set again.
  capture.Clear();
  m_player.Pause(false);
  // The log line is written only together with SetResolution, so no line means no call.
  EXPECT_TRUE(capture.Lines(engine::LogLevel::Info).empty());
}

TEST_F(ScreenResolutionTest, SceneGivenSizeIsUsedAsItIs) {
  auto* go = engine::GameObject::Create("SR");
  // While the object is inactive Awake is held back, which leaves time to fill the fields as a
  // scene would.
  go->SetActive(false);
  auto* sr = go->AddComponent<ScreenResolution>();
  sr->scaleWidth = 1000;
  sr->scaleHeight = 500;
  go->SetActive(true);
  EXPECT_EQ(Screen::width(), 1000);
  EXPECT_EQ(Screen::height(), 500);
  EXPECT_EQ(GlobalData::Instance().ScreenWidth, 1000);

  // A non-positive size changes nothing.
  auto* off = engine::GameObject::Create("Off");
  off->SetActive(false);
  auto* bad = off->AddComponent<ScreenResolution>();
  // The height stays 0, so the size counts as given and is not computed; the check for
  // non-positive values then returns before anything is set or published.
  bad->scaleWidth = -5;
  off->SetActive(true);
  EXPECT_EQ(Screen::width(), 1000);
  EXPECT_EQ(GlobalData::Instance().ScreenWidth, 1000);
}

}  // namespace
