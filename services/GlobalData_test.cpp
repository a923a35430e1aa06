// Tests for the client-wide data and the reader of the version-server settings file.
#include "services/GlobalData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using Strings = std::vector<std::string>;

// A fresh instance per test; the shared one lives for the whole run.
class FreshData : public GlobalData {};

// Serves m_file as the settings file and records each requested name, so the length of m_names is
// the number of reads. The reader is static and holds this, so TearDown must clear it.
class GlobalDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalData::SetSettingsReader([this](const std::string& name) -> std::optional<std::string> {
      m_names.push_back(name);
      return m_file;
    });
  }
  void TearDown() override { GlobalData::SetSettingsReader(nullptr); }

  // Empty by default, which the reader passes on as a file that cannot be read.
  std::optional<std::string> m_file;
  Strings m_names;
};

TEST_F(GlobalDataTest, SettingsLinesAsTheFileWritesThem) {
  m_file =
      "-- version servers\n"
      "SYS_VERSIONSVR_ADDR = \"first;second\"\r\n"
      "SYS_VERSIONSVR_FMT=\"http://{0}/list?v={1}\"\r"
      "  SYS_VERSIONSVR_NEW_FMT  =  \"http://{0}/new?a=b\"  \n"
      "local SYS_CSTATE_FMT = \"ignored\"\n"
      "x = 1\n"
      "SYS_ACTIVATION_FMT = \"\"\n"
      "SYS_CSTATE_FMT = \"old\"\n"
      "SYS_CSTATE_FMT = \"http://{0}/cstate\"\n"
      "sys_activation_fmt = \"wrong case\"\n";
  FreshData data;
  EXPECT_EQ(data.GetVersionSvrAddrArray(), (Strings{"first", "second"}));
  EXPECT_EQ(data.GetPatchListUrlFmt(), "http://{0}/list?v={1}");
  EXPECT_EQ(data.GetPatchListUrlNewFmt(), "http://{0}/new?a=b");
  // Of the two plain lines with this key the later one wins; the "local" line has a different key.
  EXPECT_EQ(data.GetCStateUrlFmt(), "http://{0}/cstate");
  // The first getter's read filled the other fields too, so four getters cost one read.
  EXPECT_EQ(m_names, (Strings{"Lua/System/SystemSetting.lua"}));
  // Missing (here empty) fields read the file again on every call.
  EXPECT_EQ(data.GetActivationUrlFmt(), "");
  EXPECT_EQ(data.GetActivationUrlFmt(), "");
  // One read from before plus one for each of the two calls on the empty activation field.
  EXPECT_EQ(m_names.size(), 3u);
}

// In the row ending with a comma, the outer characters are the opening quote and the comma, so the
// closing quote stays on the second address. The value x is too short to strip and is skipped,
// leaving the list empty.
TEST_F(GlobalDataTest, ValuesLoseTheirOuterCharactersWhateverTheyAre) {
  struct Case {
    const char* line;
    Strings addresses;
  };
  const Case cases[] = {
      {"SYS_VERSIONSVR_ADDR = \"first;second\",", {"first", "second\""}},
      {"SYS_VERSIONSVR_ADDR = \" a ; ;b;; c \"", {"a", "b", "c"}},
      {"SYS_VERSIONSVR_ADDR = \"one\"", {"one"}},
      {"SYS_VERSIONSVR_ADDR = \";\"", {}},
      {"SYS_VERSIONSVR_ADDR = \"\"", {}},
      {"SYS_VERSIONSVR_ADDR = x", {}},
      {"SYS_VERSIONSVR_ADDR", {}},
      {"SYS_VERSIONSVR_ADDR = 'a=b'", {"a=b"}},
      {"\xEF\xBB\xBFSYS_VERSIONSVR_ADDR = \"bom\"", {"bom"}},
  };
  for (const auto& c : cases) {
    // A new object for each row, because a line that sets nothing would otherwise leave the
    // previous row's addresses in place.
    FreshData data;
    data.ApplySettingsText(c.line);
    EXPECT_EQ(data.versionSvrAddrArray, c.addresses) << c.line;
  }
}

TEST_F(GlobalDataTest, UnreadableFileIsOneErrorAndEmptyFields) {
  FreshData data;
  engine::ScopedLogCapture capture;
  // m_file is still unset, so the reader returns nothing and InitUrlArgs logs its error without
  // touching the fields.
  EXPECT_TRUE(data.GetVersionSvrAddrArray().empty());
  EXPECT_EQ(capture.Lines(engine::LogLevel::Error),
            (Strings{"GlobalData: cannot read Lua/System/SystemSetting.lua"}));
  // Once the file is there, the next call finds it.
  m_file = "SYS_CSTATE_FMT = \"c\"\nSYS_VERSIONSVR_ADDR = \"h\"";
  EXPECT_EQ(data.GetCStateUrlFmt(), "c");
  // Already filled by the read that the previous getter caused.
  EXPECT_EQ(data.GetVersionSvrAddrArray(), (Strings{"h"}));
}

TEST_F(GlobalDataTest, OneSharedInstanceWithItsStartValues) {
  GlobalData& data = GlobalData::Instance();
  EXPECT_EQ(&data, &GlobalData::Instance());
  // Start values are checked on a separate object, since the shared one keeps whatever was written
  // to it during the run.
  FreshData fresh;
  EXPECT_EQ(fresh.GetAccessToken(), "");
  EXPECT_EQ(fresh.GetUid(), "");
  EXPECT_EQ(fresh.ScreenWidth, 0);
  EXPECT_EQ(fresh.ScreenHeight, 0);
  EXPECT_EQ(fresh.scaleFactor, 1.0f);
  EXPECT_EQ(fresh.blackSide, 0.0f);
  fresh.uid = "42";
  fresh.AccessToken = "token";
  EXPECT_EQ(fresh.GetUid(), "42");
  EXPECT_EQ(fresh.GetAccessToken(), "token");
}

}  // namespace
