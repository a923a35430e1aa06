// Package and installed patch versions: the configuration line, the version file and its
// unreadable forms.
#include "services/GameVersion.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/GameVersionTesting.h"

namespace {

// Checks the version line parser with a table, then the package version cache and the installed
// version file through a fixture with temporary folders. The fixture's packaged version is 100, so
// a result of 100 from GetInstalledPatchVersion shows that the file was not used.
TEST(GameVersionNumberTest, TheTextBetweenTheFirstTwoQuotesOfTheFirstLine) {
  struct Case {
    std::optional<std::string> bytes;
    int32_t version;
  };
  const std::vector<Case> cases = {
      {std::nullopt, -1},
      {"local v = \"105\"\nother = \"7\"", 105},
      {"v = \" 42 \"", 42},
      {"v = \"12", 12},                 // no closing quote: the rest of the line
      {"no quote here\nv = \"9\"", -1}, // only the first line counts
      {"", -1},
      {"v = \"abc\"", -1},
      {"v = \"99999999999\"", -1},      // does not fit 32 bits
  };
  // Takes the error lines logged by the "abc" and "99999999999" rows.
  engine::ScopedLogCapture log;
  for (const Case& c : cases) EXPECT_EQ(GameVersion::GetVersionNumber(c.bytes), c.version) << c.bytes.value_or("<none>");
}

class GameVersionTest : public version_testing::VersionTest {};

TEST_F(GameVersionTest, ThePackageVersionIsReadUntilItIsKnown) {
  int reads = 0;
  // Replaces the fixture's reader with one that counts calls. It refers to a local, which is fine
  // because TearDown drops the reader without calling it.
  GameVersion::SetPackagedReader([&](const std::string& name) -> std::optional<std::string> {
    ++reads;
    EXPECT_EQ(name, "Lua/Configuration.lua");
    return m_configuration;
  });
  m_configuration = "no version here";
  EXPECT_EQ(GameVersion::GetPackageVersion(), -1);
  EXPECT_EQ(GameVersion::GetPackageVersion(), -1);
  m_configuration = std::nullopt;
  EXPECT_EQ(GameVersion::GetPackageVersion(), -1);
  // Nothing was cached so far: text without a quote failed twice and a missing file once, each
  // with its own read.
  EXPECT_EQ(reads, 3);
  m_configuration = "local version = \"101\"";
  EXPECT_EQ(GameVersion::GetPackageVersion(), 101);
  m_configuration = "local version = \"555\"";
  // 101 is cached by now, so the changed configuration is not seen and the count stays at 4.
  EXPECT_EQ(GameVersion::GetPackageVersion(), 101);
  EXPECT_EQ(reads, 4);
}

TEST_F(GameVersionTest, TheVersionFileIsWrittenWholeAndUnparsableContentCountsAsMissing) {
  const std::string path = m_persistent.Path("installedPatchVersion");
  EXPECT_EQ(GameVersion::InstalledPatchVersionPath(), path);
  EXPECT_FALSE(GameVersion::VersionFileExist());
  EXPECT_EQ(GameVersion::GetInstalledPatchVersion(), 100);  // the package's

  EXPECT_TRUE(GameVersion::SetInstalledPatchVersion(12));
  EXPECT_TRUE(GameVersion::VersionFileExist());
  EXPECT_EQ(GameVersion::GetInstalledPatchVersion(), 12);
  std::ifstream in(path, std::ios::binary);
  // Compares the raw bytes: the digits alone, with no newline after them.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "12");
  EXPECT_TRUE(GameVersion::SetInstalledPatchVersion(13));
  EXPECT_EQ(GameVersion::GetInstalledPatchVersion(), 13);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_persistent.root()))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  // The "patches" folder comes from the fixture's SetUp.
  EXPECT_EQ(names, (std::vector<std::string>{"installedPatchVersion", "patches"}));  // no temporary left

  for (const std::string content : {"", "12x", "abc", "99999999999"}) {
    // The stream is a temporary, closed at the end of this statement, so the content is on file
    // before the next line reads it.
    std::ofstream(path, std::ios::trunc) << content;
    EXPECT_FALSE(GameVersion::VersionFileExist()) << content;
    // The package version stands in for each of these contents, even "12x", whose leading digits
    // are not accepted alone.
    EXPECT_EQ(GameVersion::GetInstalledPatchVersion(), 100) << content;
  }

  GameVersion::RemoveInstalledPatchVersionFile();
  EXPECT_FALSE(std::filesystem::exists(path));
  GameVersion::RemoveInstalledPatchVersionFile();  // nothing to delete is fine
}

}  // namespace
