// Tests for the chosen UI language.
#include "services/GameLanguage.h"

#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/device/SystemInfo.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::SystemLanguage;

// Checks, on a throwaway preferences folder, which language is reported before and after one is
// stored. Application settings, device language and preferences are process-wide, so they are
// reset around the test. The one test goes from the device language to a value of the wrong type
// and then to a stored choice, and its steps depend on that order.
class GameLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ResetForTests();
    engine::SystemInfo::ResetForTests();
    std::string pattern = (fs::temp_directory_path() / "ferrule-lang-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    engine::Application::Configure({"", "", m_dir.string()});
    // Reload comes after Configure so that the preferences come from the new folder and not from
    // an earlier test.
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    engine::Application::ResetForTests();
    engine::SystemInfo::ResetForTests();
    PlayerPrefs::Reload();
    fs::remove_all(m_dir);
  }
  fs::path m_dir;
};

TEST_F(GameLanguageTest, DeviceLanguageUntilAChoiceIsStored) {
  const struct {
    SystemLanguage device;
    const char* code;
  } cases[] = {
      {SystemLanguage::ChineseTraditional, "zh-tw"},
      {SystemLanguage::ChineseSimplified, "zh-cn"},
      {SystemLanguage::Thai, "th-th"},
      {SystemLanguage::English, "en-us"},
      {SystemLanguage::Japanese, "en-us"},
  };
  for (const auto& c : cases) {
    engine::SystemInfo::set_systemLanguage(c.device);
    EXPECT_EQ(GameLanguage::GetCurrentLanguage(), c.code);
  }
  // A value of another kind under the key is no choice.
  PlayerPrefs::SetInt("KEY_CURRENT_LANGUAGE_TAG", 3);
  // The loop ended on Japanese, for which "en-us" is expected; the stored 3 must not show up in
  // its place.
  EXPECT_EQ(GameLanguage::GetCurrentLanguage(), "en-us");

  GameLanguage::SetCurrentLanguage("vi-vn");
  EXPECT_EQ(PlayerPrefs::GetString("KEY_CURRENT_LANGUAGE_TAG"), "vi-vn");
  EXPECT_EQ(GameLanguage::GetCurrentLanguage(), "vi-vn");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Reloading after the save drops what is only in memory, so the last check reads the value back
  // from storage.
  PlayerPrefs::Reload();
  EXPECT_EQ(GameLanguage::GetCurrentLanguage(), "vi-vn");
}

}  // namespace
