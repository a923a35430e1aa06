// The whole-file launcher: patches fetched into memory, nothing of them on disk, the older
// patch-list template, and the report of a failed download.
#include "delivery/SceneLaunch.h"

#include <gtest/gtest.h>

#include "delivery/LaunchTesting.h"

namespace {

using delivery_testing::ArchiveBuilder;
using launch_testing::LaunchTest;
using launch_testing::PatchList;
using launch_testing::ReadFile;
using launch_testing::ToString;
namespace fs = std::filesystem;

class SceneLaunchTest : public LaunchTest {};

TEST_F(SceneLaunchTest, FetchesPatchesWholeWithTrimmedLinksAndKeepsNoArchive) {
  InstalledAlready(11);
  const std::string p12 =
      ToString(ArchiveBuilder().File("LuaFiles/Lua/Main.lua", "-- 12").Build7z());
  const std::string p13 =
      ToString(ArchiveBuilder().File("LuaFiles/Lua/Main.lua", "-- 13").Build7z());
  m_server.AddFile("game_12.7z", p12);
  m_server.AddFile("game_13.7z", p13);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z") + "\n", p12},
                                         {m_server.Link("game_13.7z") + " ", p13}}));

  LoadLauncher("SceneLaunch");
  ASSERT_NE(Launcher<SceneLaunch>(), nullptr);
  ASSERT_TRUE(WaitForNotice(
      LaunchStrId::STRID_PROMPT_NEWUPDATES,
      {LaunchScreen::GetPatchSizeStr(static_cast<int64_t>(p12.size() + p13.size()))}));
  const auto lists = m_server.RequestsTo("/list");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].form.at("old"), "1");  // the older template
  ASSERT_TRUE(StepUntil([&] { return m_server.ReportKeys().size() == 1; }));
  PressNotice();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(InstalledVersionFile(), "13");
  EXPECT_EQ(ReadFile(m_patches / "LuaFiles" / "Lua" / "Main.lua"), "-- 13");
  EXPECT_FALSE(fs::exists(m_patches / "12"));
  EXPECT_FALSE(fs::exists(m_patches / "13"));
  const auto downloads = m_server.RequestsTo("/patches/");
  ASSERT_EQ(downloads.size(), 2u);
  EXPECT_EQ(downloads[0].path, "/patches/game_12.7z");
  EXPECT_EQ(downloads[0].range, "");  // a plain GET
  EXPECT_EQ(m_server.ReportKeys(),
            (std::vector<std::string>{"PromptGetPatchWinow", "StartGetPatch", "FinishGetPatch"}));
}

TEST_F(SceneLaunchTest, FailedDownloadIsReportedAndRetriedFromTheFirstByte) {
  InstalledAlready(11);
  const std::string p12 = ToString(ArchiveBuilder().File("a.txt", "a").Build7z());
  m_server.AddFile("game_12.7z", p12);
  m_server.FailDownloads("game_12.7z", 1);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));

  LoadLauncher("SceneLaunch");
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_PROMPT_NEWUPDATES,
                            {LaunchScreen::GetPatchSizeStr(static_cast<int64_t>(p12.size()))}));
  PressNotice();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_DOWNLOAD_FAILED, {"(1/1)"}));
  EXPECT_FALSE(fs::exists(m_patches / "12"));
  ASSERT_TRUE(StepUntil([&] { return m_server.ReportKeys().size() == 3; }));
  std::string failure_value = "<none>";
  for (const auto& r : m_server.RequestsTo("/cstate"))
    if (r.form.at("key") == "FailDownloadPatch") failure_value = r.form.at("value");
  EXPECT_NE(failure_value.find("500"), std::string::npos) << failure_value;

  PressNotice();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(ReadFile(m_patches / "a.txt"), "a");
  EXPECT_EQ(m_server.RequestsTo("/patches/").size(), 2u);
}

TEST_F(SceneLaunchTest, WrongDigestIsRefusedBeforeExtraction) {
  InstalledAlready(11);
  const std::string p12 = ToString(ArchiveBuilder().File("a.txt", "a").Build7z());
  m_server.AddFile("game_12.7z", p12);
  m_server.CorruptDownloads(1);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));

  LoadLauncher("SceneLaunch");
  LaunchScreen::SetAutoPressNotices(true);
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_DECOMPRESS_FAILED, {"(1/1)"}));
  EXPECT_FALSE(fs::exists(m_patches / "a.txt"));
  ASSERT_TRUE(ReachesLogin());  // the demo switch presses the retry too
  EXPECT_EQ(ReadFile(m_patches / "a.txt"), "a");
}

}  // namespace
