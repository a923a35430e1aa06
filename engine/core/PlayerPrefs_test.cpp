// Stored settings: typed values, the JSON file, corrupt files and failed saves.
#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is complete before the
  // settings read it.
  std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a new folder. The settings are one state for the whole process, so both SetUp
// and TearDown reload them to keep values from passing between tests.
class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    Application::ResetForTests();
    std::string pattern = (fs::temp_directory_path() / "ferrule-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string; afterwards
    // pattern holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    Application::Configure({"", "", m_dir.string()});
    // Comes after Configure, so the state is bound to the new, empty folder.
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    // Comes before Reload: with no folder configured the path is empty, and Reload just clears the
    // memory without reading a file.
    Application::ResetForTests();
    PlayerPrefs::Reload();  // forget this folder's values, unsaved or not
    fs::remove_all(m_dir);
  }

  fs::path file() const { return m_dir / "PlayerPrefs.json"; }

  fs::path m_dir;
};

// Takes values at the edges of their types through the file: both int limits, both float limits, a
// tiny negative float, escaped and non-ASCII text, an empty key and an empty text.
TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
  PlayerPrefs::SetInt("ScreenResolution", 3);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("whole", 3.0f);
  PlayerPrefs::SetFloat("tiny", -1.5e-30f);
  // The shortest text of FLT_MAX, 3.4028235e+38, is a double slightly above it, so this value goes
  // through the clamp in Load.
  PlayerPrefs::SetFloat("most", FLT_MAX);
  PlayerPrefs::SetFloat("least", -FLT_MAX);
  PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "zh-Hant");
  PlayerPrefs::SetString("greeting", "héllo \"wörld\"\n\t☃");
  PlayerPrefs::SetString("", "empty key");
  PlayerPrefs::SetString("blank", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Without this the getters would answer from memory and the file would go untested.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("ScreenResolution"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);  // exact
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);   // still a float, not an int
  // The file says 3.0, so the int getter finds a value of another type and returns its default.
  EXPECT_EQ(PlayerPrefs::GetInt("whole", -7), -7);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -1.5e-30f);
  EXPECT_EQ(PlayerPrefs::GetFloat("most"), FLT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("least"), -FLT_MAX);
  EXPECT_EQ(PlayerPrefs::GetString("KEY_CURRENT_LANGUAGE_TAG"), "zh-Hant");
  EXPECT_EQ(PlayerPrefs::GetString("greeting"), "héllo \"wörld\"\n\t☃");
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
  EXPECT_TRUE(PlayerPrefs::HasKey("blank"));
  // A stored empty text is a value, so the default is not used.
  EXPECT_EQ(PlayerPrefs::GetString("blank", "default"), "");
}

TEST_F(PlayerPrefsTest, EachKeyHoldsOneTypedValue) {
  // Each row gives what the three getters return for one key. The values -1, -1.0f and "dflt" are
  // the defaults passed below, so they show up wherever the stored type differs or the key is
  // missing.
  struct Case {
    const char* key;
    int as_int;
    float as_float;
    const char* as_string;
  } cases[] = {
      {"int", 5, -1.0f, "dflt"},
      {"float", -1, 2.5f, "dflt"},
      {"string", -1, -1.0f, "text"},
      {"missing", -1, -1.0f, "dflt"},
  };
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 2.5f);
  PlayerPrefs::SetString("string", "text");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.as_int);
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.as_float);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), c.as_string);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  // A new Set replaces the value and its type.
  PlayerPrefs::SetString("int", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, DeletionsPersistToo) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("b");
  // An absent key is ignored.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  // Deleting everything leaves a file with an empty object; the file itself is not removed.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file())), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, ChangesReachTheDiskOnlyOnSave) {
  PlayerPrefs::SetInt("unsaved", 1);
  EXPECT_FALSE(fs::exists(file()));
  PlayerPrefs::Reload();  // drops the change
  // Reload found no file and left the state clean, which is why the Save below succeeds without
  // writing.
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  // Nothing to write: no file appears.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PlayerPrefsTest, TheFileIsPlainJsonWithNoTemporaryLeftBehind) {
  PlayerPrefs::SetInt("i", 3);
  PlayerPrefs::SetFloat("f", 0.1f);
  PlayerPrefs::SetString("s", "x");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string text = ReadFile(file());
  // Comparing parsed documents ignores spacing and member order; the text searches after it check
  // how the float is spelled.
  EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({"f": 0.1, "i": 3, "s": "x"})"));
  EXPECT_NE(text.find("0.1"), std::string::npos);
  EXPECT_EQ(text.find("0.100000001"), std::string::npos);  // the float's shortest form
  EXPECT_FALSE(fs::exists(m_dir / "PlayerPrefs.json.tmp"));
  // Counting the folder's entries catches a leftover under any name, not just the one checked
  // above.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(PlayerPrefsTest, AHandWrittenFileLoadsAndOddEntriesAreKeptAsTheyWere) {
  // Written after SetUp has loaded the settings, so the test must reload to see it.
  WriteFile(file(), R"({
    "ScreenResolution": 2,
    "KEY_CURRENT_LANGUAGE_TAG": "en",
    "volume": 0.75,
    "exponent": 1e3,
    "flag": true,
    "nothing": null,
    "list": [1, 2],
    "huge": 99999999999,
    "too big for a float": 1e300
  })");
  // Must exist before Reload, whose error messages it collects.
  ScopedLogCapture capture;
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("ScreenResolution"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("KEY_CURRENT_LANGUAGE_TAG"), "en");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  // The exponent makes 1e3 a float in the file, although its value is whole.
  EXPECT_EQ(PlayerPrefs::GetFloat("exponent"), 1000.0f);
  // Two of these are numbers of a readable kind but out of range: 99999999999 for int and 1e300
  // for float.
  for (const char* odd : {"flag", "nothing", "list", "huge", "too big for a float"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(odd)) << odd;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("keeping \"") + odd + "\"")) << odd;
  }
  // A save writes them back unchanged; a setter or a delete replaces them.
  PlayerPrefs::SetInt("flag", 1);
  PlayerPrefs::DeleteKey("nothing");
  ASSERT_TRUE(PlayerPrefs::Save());
  const nlohmann::json saved = nlohmann::json::parse(ReadFile(file()));
  // SetInt erased the kept true, so only the new int reaches the file.
  EXPECT_EQ(saved["flag"], 1);
  EXPECT_FALSE(saved.contains("nothing"));
  EXPECT_EQ(saved["list"], nlohmann::json::parse("[1, 2]"));
  EXPECT_EQ(saved["huge"], 99999999999);
  EXPECT_EQ(saved["too big for a float"], 1e300);
  // 0.75 is exact in binary, so the float and the double compare equal.
  EXPECT_EQ(saved["volume"], 0.75);
}

TEST_F(PlayerPrefsTest, ACorruptFileStartsEmptyAndIsKeptUntilAChangeIsSaved) {
  // An object cut off before its brace, valid JSON that is no object, an empty file, and bytes
  // that are not UTF-8.
  for (const std::string corrupt : {"{\"ScreenResolution\": 2", "[1, 2]", "", "\xff\xfe"}) {
    SCOPED_TRACE(corrupt);
    WriteFile(file(), corrupt);
    ScopedLogCapture capture;
    PlayerPrefs::Reload();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is corrupt"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ScreenResolution"));
    // Reload left the state clean, so Save returns before the step that moves the file aside.
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing changed: the file stays for inspection
    EXPECT_EQ(ReadFile(file()), corrupt);
  }
  // A save with changes keeps the unreadable file aside, where its entries can be mended.
  PlayerPrefs::SetInt("ScreenResolution", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The last text of the loop was the file on disk when the change was saved.
  EXPECT_EQ(ReadFile(m_dir / "PlayerPrefs.json.corrupt"), "\xff\xfe");
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("ScreenResolution"), 1);
  PlayerPrefs::SetInt("ScreenResolution", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(ReadFile(m_dir / "PlayerPrefs.json.corrupt"), "\xff\xfe");  // only an unreadable file goes aside

  // The brackets balance, so the nesting depth is the first thing wrong with this text. The
  // expected message shows that the depth check refused it, not the later test for an object.
  WriteFile(file(), std::string(100000, '[') + std::string(100000, ']'));
  ScopedLogCapture capture;
  PlayerPrefs::Reload();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "nested deeper than"));
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
  PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Taken before the second change, to compare with the file after the failed save.
  const std::string saved = ReadFile(file());
  PlayerPrefs::SetInt("level", 2);
  // A folder where the temporary file must go makes the write fail.
  fs::create_directory(m_dir / "PlayerPrefs.json.tmp");
  {
    ScopedLogCapture capture;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "settings not saved"));
  }
  EXPECT_EQ(ReadFile(file()), saved);
  // The failed save left the value in memory and the state dirty, which lets the later Save write
  // it without another Set.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
  fs::remove(m_dir / "PlayerPrefs.json.tmp");
  ASSERT_TRUE(PlayerPrefs::Save());  // still pending, so written now
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(PlayerPrefsTest, BadValuesAreRefusedAndNothingIsStored) {
  PlayerPrefs::SetFloat("speed", 1.0f);
  // The setter throws before it stores, so the earlier 1.0f remains.
  EXPECT_THROW(PlayerPrefs::SetFloat("speed", std::nanf("")), std::invalid_argument);
  EXPECT_THROW(PlayerPrefs::SetFloat("speed", std::numeric_limits<float>::infinity()),
               std::invalid_argument);
  EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 1.0f);
  // The byte c3 opens a two-byte UTF-8 sequence, but a space follows instead of a continuation
  // byte.
  EXPECT_THROW(PlayerPrefs::SetString("name", "bad \xc3 byte"), std::invalid_argument);
  EXPECT_THROW(PlayerPrefs::SetInt("\xff", 1), std::invalid_argument);
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  // Succeeds because no bad text got into the settings; one would make the JSON dump throw.
  ASSERT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, ANewFolderGetsItsOwnSettings) {
  PlayerPrefs::SetInt("where", 1);  // pending in the first folder
  const fs::path other = m_dir / "other";
  Application::Configure({"", "", other.string()});
  // This first access after the change of folder does the switch: it saves the pending value to
  // the old file, then loads the new path, where no file exists.
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  EXPECT_EQ(PlayerPrefs::FilePath(), (other / "PlayerPrefs.json").string());
  // The first folder's change was saved there on the way out.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file()))["where"], 1);
}

TEST_F(PlayerPrefsTest, WithoutAFolderValuesLiveInMemoryOnly) {
  Application::ResetForTests();
  EXPECT_EQ(PlayerPrefs::FilePath(), "");
  // The path is now empty instead of the test folder's, so this access starts a new state that has
  // no file.
  PlayerPrefs::SetInt("x", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
  ScopedLogCapture capture;
  // Fails because a change is pending; with nothing changed, Save would return true even here.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no persistent data folder"));
}

}  // namespace
}  // namespace engine
