// Launcher texts: lookup by the stored language, the English fallback, and the rules every
// translation keeps (placeholders, tags, spaces, line feeds).
#include "delivery/LaunchStr.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFilled = {"zh-cn", "en-us", "zh-tw", "de-de",
                                          "ru-ru", "vi-vn", "th-th"};

LaunchStrId Id(int i) { return static_cast<LaunchStrId>(i); }

// Placeholders and rich-text tags, in order: what a translation must carry over unchanged.
std::vector<std::string> Markers(const std::string& text) {
  static const std::regex kMarker(R"(\{[0-9]+(:[A-Z])?\}|</?color[^>]*>)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kMarker);
       it != std::sregex_iterator(); ++it) {
    out.push_back(it->str());
  }
  return out;
}

class LaunchStrTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ResetForTests();
    std::string pattern = (fs::temp_directory_path() / "ferrule-launchstr-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    engine::Application::Configure({"", "", m_dir.string()});
    engine::PlayerPrefs::Reload();
  }
  void TearDown() override {
    engine::Application::ResetForTests();
    engine::PlayerPrefs::Reload();
    fs::remove_all(m_dir);
  }

  // Every text in one language, in id order.
  static std::vector<std::string> All(const std::string& lang) {
    engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", lang);
    std::vector<std::string> out;
    for (int i = 0; i < kLaunchStrIdCount; ++i) out.push_back(LaunchStr::Instance().Get(Id(i)));
    return out;
  }

  fs::path m_dir;
};

TEST_F(LaunchStrTest, StoredLanguageChoosesTheTexts) {
  const std::map<std::string, std::string> ok = {
      {"zh-cn", "确定"}, {"en-us", "OK"}, {"zh-tw", "確定"}, {"th-th", "ตกลง"}, {"ru-ru", "ОК"}};
  for (const auto& [lang, text] : ok) {
    engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", lang);
    EXPECT_EQ(LaunchStr::Instance().Get(LaunchStrId::STRID_OK), text) << lang;
  }
  engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "en-us");
  EXPECT_EQ(LaunchStr::Instance().Get(LaunchStrId::STRID_DOWNLOAD_BEGIN), "downloading ");
  EXPECT_EQ(LaunchStr::Instance().Get(LaunchStrId::STRID_PROMPT_NEWUPDATES),
            "New update is available.\nDownload it now? (total size is <color=green>{0}</color>)");
}

TEST_F(LaunchStrTest, OtherCodesReadEnglish) {
  const std::vector<std::string> english = All("en-us");
  for (const char* lang : {"fr-fr", "pt-pt", "en-US", "ZH-CN", "de", "ja-jp", ""}) {
    EXPECT_EQ(All(lang), english) << '"' << lang << '"';
  }
  engine::PlayerPrefs::DeleteKey("KEY_CURRENT_LANGUAGE_TAG");
  EXPECT_EQ(LaunchStr::Instance().Get(LaunchStrId::STRID_NOTICE), "NOTICE");
}

TEST_F(LaunchStrTest, EveryLanguageIsFilledAndTranslated) {
  const std::vector<std::string> english = All("en-us");
  for (const std::string& lang : kFilled) {
    SCOPED_TRACE(lang);
    const std::vector<std::string> texts = All(lang);
    int same_as_english = 0;
    for (int i = 0; i < kLaunchStrIdCount; ++i) {
      EXPECT_FALSE(texts[i].empty()) << i;
      if (texts[i] == english[i]) ++same_as_english;
    }
    // German keeps "OK"; nothing else may be left in English.
    if (lang != "en-us") {
      EXPECT_LE(same_as_english, 1);
    }
  }
}

TEST_F(LaunchStrTest, TranslationsKeepPlaceholdersAndTags) {
  const std::vector<std::string> english = All("en-us");
  for (const std::string& lang : kFilled) {
    const std::vector<std::string> texts = All(lang);
    for (int i = 0; i < kLaunchStrIdCount; ++i) {
      const bool chinese = lang == "zh-cn" || lang == "zh-tw";
      const std::vector<std::string> expected =
          (chinese && Id(i) == LaunchStrId::STRID_LOAD_DATA_PACKAGE)
              ? std::vector<std::string>{"{0}", "{1:N}"}
              : Markers(english[i]);
      EXPECT_EQ(Markers(texts[i]), expected) << lang << " id " << i << ": " << texts[i];
    }
  }
}

TEST_F(LaunchStrTest, SpacesAndLineFeedsFollowEachLanguage) {
  for (const std::string& lang : kFilled) {
    SCOPED_TRACE(lang);
    const std::vector<std::string> t = All(lang);
    const bool spaced = lang == "en-us" || lang == "vi-vn" || lang == "ru-ru" || lang == "de-de";
    for (LaunchStrId id :
         {LaunchStrId::STRID_DOWNLOAD_BEGIN, LaunchStrId::STRID_DECOMPRESS_BEGIN}) {
      const std::string& text = t[static_cast<int>(id)];
      EXPECT_EQ(text.back() == ' ', spaced) << '"' << text << '"';
    }
    const std::string& prompt = t[static_cast<int>(LaunchStrId::STRID_PROMPT_NEWUPDATES)];
    const size_t feed = prompt.find('\n');
    ASSERT_NE(feed, std::string::npos);
    EXPECT_EQ(prompt.find('\n', feed + 1), std::string::npos);
    EXPECT_EQ(prompt[feed + 1] == ' ', lang != "en-us");
    // Only German writes a no-break space before the per cent sign.
    const std::string nbsp_percent = "\u00A0%";
    for (LaunchStrId id :
         {LaunchStrId::STRID_CLEANUP_OLDPATCHES, LaunchStrId::STRID_LOAD_DATA_PACKAGE}) {
      const std::string& text = t[static_cast<int>(id)];
      EXPECT_EQ(text.find(nbsp_percent) != std::string::npos, lang == "de-de") << text;
      EXPECT_EQ(text.back(), '%');
    }
  }
}

TEST_F(LaunchStrTest, GermanCleanUpTextFormatsWithANoBreakSpace) {
  engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "de-de");
  std::string text = LaunchStr::Instance().Get(LaunchStrId::STRID_CLEANUP_OLDPATCHES);
  const size_t at = text.find("{0:N}");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 5, "12.50");  // 12.5 with two decimals, as the launcher formats it
  EXPECT_EQ(text.substr(text.size() - 8), "12.50\u00A0%");
}

// The instance is shared by every test: each change is put back.
TEST_F(LaunchStrTest, AddingTexts) {
  LaunchStr& s = LaunchStr::Instance();
  EXPECT_THROW(s.AddStringByLang(LaunchStrId::STRID_OK, "ja-jp", "はい"), std::invalid_argument);
  EXPECT_THROW(s.Get(Id(kLaunchStrIdCount)), std::out_of_range);

  engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "de-de");
  const std::string german = s.Get(LaunchStrId::STRID_NOTICE);
  s.AddStringByLang(LaunchStrId::STRID_NOTICE, "de-de", "ACHTUNG");
  EXPECT_EQ(s.Get(LaunchStrId::STRID_NOTICE), "ACHTUNG");
  s.AddStringByLang(LaunchStrId::STRID_NOTICE, "de-de", german);

  s.AddString(LaunchStrId::STRID_NOTICE, "通知", "NOTE");
  engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "zh-cn");
  EXPECT_EQ(s.Get(LaunchStrId::STRID_NOTICE), "通知");
  engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "pt-pt");
  EXPECT_EQ(s.Get(LaunchStrId::STRID_NOTICE), "NOTE");
  s.AddString(LaunchStrId::STRID_NOTICE, "提示", "NOTICE");
}

}  // namespace
