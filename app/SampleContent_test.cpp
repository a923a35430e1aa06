// The sample's content: the settings file rewritten by key, the patch named and digested.
#include "app/SampleContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace ferrule {
namespace {

namespace fs = std::filesystem;

// Runs the settings rewriter and the patch builder on files in a scratch folder and checks what
// comes out. The fixture gives a test an empty m_root and deletes it afterwards; Write and Read
// move raw bytes, so line ends are compared as written. A test puts its input below m_root first
// and then hands that path to SampleContent.
class SampleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of one another's folder.
    m_root = fs::temp_directory_path() / ("ferrule-sample-content-" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root);
  }
  void TearDown() override { fs::remove_all(m_root); }
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the code under test reads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path m_root;
};

TEST_F(SampleContentTest, SettingsAreReplacedByExactKeyAndMissingOnesAdded) {
  const fs::path settings = m_root / SampleContent::kSettingsFile;
  // The indented line without spaces around "=" must still match its key, while the one that
  // starts with "local" must not.
  Write(settings,
        "-- servers\n"
        "SYS_VERSIONSVR_ADDR = \"127.0.0.1:8080\"\n"
        "  SYS_GAMESVR_PORT=\"9000\"\n"
        "local SYS_GAMESVR_PORT = \"1\"\n");
  std::string error;
  ASSERT_TRUE(SampleContent::WriteSettings(
      m_root.string(), {{"SYS_VERSIONSVR_ADDR", "127.0.0.1:4000"}, {"SYS_GAMESVR_PORT", "4001"}, {"SYS_CSTATE_FMT", "x"}},
      error))
      << error;
  EXPECT_EQ(Read(settings),
            "-- servers\n"
            "SYS_VERSIONSVR_ADDR = \"127.0.0.1:4000\"\n"
            "SYS_GAMESVR_PORT = \"4001\"\n"
            "local SYS_GAMESVR_PORT = \"1\"\n"
            "SYS_CSTATE_FMT = \"x\"\n");
  // A missing settings file is an error even with no values to set.
  EXPECT_FALSE(SampleContent::WriteSettings((m_root / "none").string(), {}, error));
  EXPECT_NE(error.find("cannot read the settings file"), std::string::npos);
}

TEST_F(SampleContentTest, ThePatchIsNamedByItsVersionAndCarriesItsDigest) {
  Write(m_root / "patch" / "LuaFiles" / "Lua" / "Session.lua", "-- patched");
  std::string error;
  auto patch = SampleContent::MakePatch((m_root / "patch").string(), 101, 1000, error);
  ASSERT_TRUE(patch) << error;
  EXPECT_EQ(patch->fileName, "sample_101.7z");
  EXPECT_EQ(patch->version, 101);
  EXPECT_EQ(patch->md5, SampleContent::Md5Hex(patch->bytes));
  // A 7z archive starts with these two signature characters.
  EXPECT_EQ(patch->bytes.substr(0, 2), "7z");
  EXPECT_GT(patch->bytes.size(), 1000u);  // the filler does not compress
  EXPECT_EQ(SampleContent::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_FALSE(SampleContent::MakePatch((m_root / "missing").string(), 1, 0, error));
}

}  // namespace
}  // namespace ferrule
