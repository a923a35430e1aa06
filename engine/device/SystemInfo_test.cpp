// Device facts and the stored unique id.
#include "engine/device/SystemInfo.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Tests the form only, 32 lower-case hex digits, since the value itself is random.
bool LooksLikeId(const std::string& id) {
  if (id.size() != SystemInfo::kUniqueIdLength) return false;
  return id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class SystemInfoTest : public testing::Test {
 protected:
  // Both resets come first because the facts and the configured folders are process-wide and would
  // carry over from another test. Each test then gets an empty folder of its own.
  void SetUp() override {
    Application::ResetForTests();
    SystemInfo::ResetForTests();
    m_root = MakeTempDir();
    UseFolder(m_root);
  }
  void TearDown() override {
    SystemInfo::ResetForTests();
    Application::ResetForTests();
    fs::remove_all(m_root);
  }

  static fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "ferrule-device-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and pattern then holds the real folder name.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }
  static void UseFolder(const fs::path& folder) {
    // The third path is the persistent data folder, where IdPath expects the id file.
    Application::Configure({(folder / "data").string(), (folder / "data/Raw").string(), folder.string()});
  }
  fs::path IdPath() const { return m_root / SystemInfo::kUniqueIdFile; }
  // A file that cannot be opened reads as empty text.
  std::string FileText() const {
    std::ifstream in(IdPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path m_root;
};

TEST_F(SystemInfoTest, UniqueIdIsMadeOnceAndReadBackAfterAReload) {
  ASSERT_FALSE(fs::exists(IdPath()));
  const std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(LooksLikeId(id)) << id;
  EXPECT_EQ(FileText(), id + "\n");
  // No temporary file may remain after the rename.
  EXPECT_FALSE(fs::exists(IdPath().string() + ".tmp"));
  // This answer comes from memory; the one after the reset below has to come from the file.
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

  SystemInfo::ResetForTests();  // a new run: only the file remembers
  ScopedLogCapture capture;
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
  // Reading back a good file logs nothing at all.
  EXPECT_TRUE(capture.entries().empty());

  // Another data folder is another install: a new random id, not one derived from the machine.
  const fs::path other = MakeTempDir();
  // No reset here: the changed folder alone must make the cached id stale.
  UseFolder(other);
  const std::string other_id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(LooksLikeId(other_id));
  EXPECT_NE(other_id, id);
  // TearDown removes only m_root, so this second folder is removed here.
  fs::remove_all(other);
}

TEST_F(SystemInfoTest, ADamagedIdFileIsReplacedWithAWarning) {
  struct Case {
    const char* what;
    std::string content;
  };
  // The contents fail for different reasons: "two ids" has valid digits but 64 of them, "upper
  // case" has the right length but the wrong letters, and "huge" exceeds the 256-byte limit before
  // any read. The binary case passes its length because it starts with a zero byte, which would
  // otherwise end the string.
  const Case cases[] = {
      {"empty", ""},
      {"garbage", "not an id at all"},
      {"too short", "0123456789abcdef"},
      {"upper case", "0123456789ABCDEF0123456789ABCDEF"},
      {"two ids", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
      {"binary", std::string("\0\xff\x01\x02", 4)},
      {"huge", std::string(1 << 20, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the id of the previous round; otherwise the cached one would be returned and the
    // damaged file never opened.
    SystemInfo::ResetForTests();
    { std::ofstream(IdPath(), std::ios::binary) << c.content; }
    ScopedLogCapture capture;
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeId(id)) << id;
    EXPECT_EQ(FileText(), id + "\n");
    EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
    // A second reset proves that the replacement file is itself readable and holds the id that was
    // returned.
    SystemInfo::ResetForTests();
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
  }

  // An id written by hand, with a Windows line end, is kept as it is.
  SystemInfo::ResetForTests();
  { std::ofstream(IdPath(), std::ios::binary) << "0123456789abcdef0123456789abcdef\r\n"; }
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST_F(SystemInfoTest, AnIdThatCannotBeStoredLastsForTheRun) {
  // A file cannot be renamed over a directory whoever runs the test, whereas root would get past
  // permission bits.
  fs::create_directory(IdPath());  // in the way of the file, even for root
  fs::create_directory(IdPath() / "keep");
  ScopedLogCapture capture;
  const std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(LooksLikeId(id));
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
  // One warning for two requests: the second is answered from memory and does not try to store
  // again.
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(fs::is_directory(IdPath() / "keep"));  // nothing of what was there is lost
  EXPECT_FALSE(fs::exists(IdPath().string() + ".tmp"));

  // With Application reset the folder is empty, which takes the other path to an id that lives in
  // memory only.
  Application::ResetForTests();  // no persistent folder at all
  SystemInfo::ResetForTests();
  // Drops the warning of the first half, so the count below covers only the missing folder.
  capture.Clear();
  EXPECT_TRUE(LooksLikeId(SystemInfo::deviceUniqueIdentifier()));
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
}

TEST_F(SystemInfoTest, EveryFactIsConfigurable) {
  // The default depends on the machine running the test, so only its presence is checked.
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());
  EXPECT_EQ(SystemInfo::deviceModel(), "Desktop");
  EXPECT_EQ(SystemInfo::internetReachability(), NetworkReachability::ViaLocalAreaNetwork);
  EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::English);

  SystemInfo::set_operatingSystem("Android OS 14 / API-34");
  SystemInfo::set_deviceModel("Pixel 9");
  SystemInfo::set_internetReachability(NetworkReachability::NotReachable);
  SystemInfo::set_systemLanguage(SystemLanguage::ChineseTraditional);
  // Not in the form of a stored id: an override is taken as given, without a format check.
  SystemInfo::set_deviceUniqueIdentifier("fixed-id");
  EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 14 / API-34");
  EXPECT_EQ(SystemInfo::deviceModel(), "Pixel 9");
  EXPECT_EQ(SystemInfo::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "fixed-id");
  EXPECT_FALSE(fs::exists(IdPath()));  // an override is not stored

  // An empty override uncovers the stored id. None has been loaded in this test, so it is made
  // now.
  SystemInfo::set_deviceUniqueIdentifier("");
  EXPECT_TRUE(LooksLikeId(SystemInfo::deviceUniqueIdentifier()));
}

TEST(SystemLanguageTest, NamesRoundTrip) {
  // Casting each number works because the enumerators run without gaps from Unknown at 0 to
  // Vietnamese, the last.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Vietnamese); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    EXPECT_EQ(ParseSystemLanguage(SystemLanguageName(language)), language);
  }
  EXPECT_EQ(ParseSystemLanguage("ChineseTraditional"), SystemLanguage::ChineseTraditional);
  // Matching is by exact case, so "german" is not German.
  EXPECT_EQ(ParseSystemLanguage("german"), std::nullopt);
  EXPECT_EQ(ParseSystemLanguage(""), std::nullopt);
}

}  // namespace
}  // namespace engine
