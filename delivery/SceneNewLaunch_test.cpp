// The launcher end to end against a loopback version server: first run, patches in order,
// resume, retries, fail-over, the store notice, hostile archives; and the screen rules.
#include "delivery/SceneNewLaunch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "delivery/LaunchTesting.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/device/RecordingAttributionAnalytics.h"
#include "engine/device/RecordingCrashReporting.h"
#include "engine/ui/Image.h"

namespace {

using delivery_testing::ArchiveBuilder;
using launch_testing::LaunchTest;
using launch_testing::PatchList;
using launch_testing::ReadFile;
using launch_testing::ToString;
using launch_testing::VersionServer;
using launch_testing::WriteFile;
namespace fs = std::filesystem;

// Runs the launcher against loopback version servers and checks the files, requests, reports and
// screen texts that result. A test puts the installed state and the server's replies in place,
// loads the launcher, then steps the player until a notice or the login scene appears. A notice
// holds the launch until PressNotice is called, unless SetAutoPressNotices(true) lets notices
// press themselves. Under m_patches an archive lies as a file named by its version, such as "12",
// so tests plant or look for partial downloads there. A derived fixture shortens the network time
// limits, and the last tests call the screen's own methods directly.
class SceneNewLaunchTest : public LaunchTest {
 protected:
  // Threads of this process now.
  static int ThreadCount() {
    // Linux lists the count on a line starting with "Threads:"; substr(8) drops that
    // eight-character label and std::stoi skips the blanks after it. -1 means that no such line
    // was found.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
  }
  // Both patches carry LuaFiles/Lua/Main.lua with different text, so its final content shows which
  // of them was applied last.
  std::string Patch12() {
    return ToString(ArchiveBuilder()
                        .File("LuaFiles/Lua/Main.lua", "-- patch 12")
                        .File("pnglist.txt", "a.png")
                        .Build7z());
  }
  std::string Patch13() {
    return ToString(ArchiveBuilder()
                        .File("sounds/click.txt", "click")
                        .File("LuaFiles/Lua/Main.lua", "-- patch 13")
                        .Build7z());
  }
};

TEST_F(SceneNewLaunchTest, FreshInstallUnpacksInstallerThenAppliesTwoPatchesInOrder) {
  WriteInstaller({InstallerPart(), ArchiveBuilder().File("assetlist.txt", "list").Build7z()});
  const std::string p12 = Patch12();
  const std::string p13 = Patch13();
  m_server.AddFile("game_12.7z", p12);
  m_server.AddFile("game_13.7z", p13);
  m_server.SetList(PatchList(
      "upgrade", {{m_server.Link("game_12.7z"), p12}, {m_server.Link("game_13.7z"), p13}}));
  WriteFile(m_patches / "stale.txt", "old");  // a fresh install cleans whatever is there

  LoadLauncher();
  // The size is the plain sum of both archives, without an "on disk" part, because nothing of the
  // first one has been fetched yet.
  ASSERT_TRUE(
      WaitForNotice(LaunchStrId::STRID_PROMPT_NEWUPDATES,
                    {LaunchScreen::GetPatchSizeStr(static_cast<int64_t>(p12.size() + p13.size()))}))
      << NoticeText();
  // The first run is complete before the patch list is asked for.
  EXPECT_FALSE(fs::exists(m_patches / "stale.txt"));
  EXPECT_EQ(ReadFile(m_patches / "AssetBundle" / "AssetBundle"), "manifest");
  EXPECT_EQ(ReadFile(m_patches / "assetlist.txt"), "list");
  EXPECT_EQ(InstalledVersionFile(), "10");
  EXPECT_EQ(TextOf("goGameInfo/txtVersion"), "1.0.10");
  EXPECT_EQ(TextOf("goGameInfo/txtStatus"), "");  // the status line is empty under a notice
  const auto activations = m_server.RequestsTo("/activate");
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0].form.size(), 13u);
  EXPECT_EQ(activations[0].form.at("packageName").empty(), false);
  const auto lists = m_server.RequestsTo("/list");
  ASSERT_EQ(lists.size(), 1u);
  // The notice's report is not waited for; a player takes longer than it to press.
  ASSERT_TRUE(StepUntil([&] { return m_server.ReportKeys().size() == 1; }));

  PressNotice();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(InstalledVersionFile(), "13");
  EXPECT_EQ(ReadFile(m_patches / "LuaFiles" / "Lua" / "Main.lua"), "-- patch 13");
  // Only patch 12 carries pnglist.txt, so finding it after patch 13 shows that a patch adds to the
  // folder and does not replace it.
  EXPECT_EQ(ReadFile(m_patches / "pnglist.txt"), "a.png");
  EXPECT_EQ(ReadFile(m_patches / "sounds" / "click.txt"), "click");
  EXPECT_FALSE(fs::exists(m_patches / "12"));  // archives go once unpacked
  EXPECT_FALSE(fs::exists(m_patches / "13"));
  const auto downloads = m_server.RequestsTo("/patches/");
  ASSERT_EQ(downloads.size(), 2u);
  EXPECT_EQ(downloads[0].path, "/patches/game_12.7z");
  // A download from scratch sends a range too, open-ended from byte 0, so new and resumed
  // downloads make the same kind of request.
  EXPECT_EQ(downloads[0].range, "bytes=0-");
  EXPECT_EQ(downloads[1].path, "/patches/game_13.7z");
  EXPECT_EQ(m_server.ReportKeys(),
            (std::vector<std::string>{"PromptGetPatchWinow", "StartGetPatch", "FinishGetPatch"}));
}

TEST_F(SceneNewLaunchTest, LaterStartWithPatchesGoesStraightToTheListAndOnWhenNewest) {
  // Version 12 is above the package's 10, so the patch folder counts as current. No list is set,
  // and the server's default reply leads on to the login scene.
  InstalledAlready(12);
  LoadLauncher();
  ASSERT_TRUE(ReachesLogin());
  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1u);  // no clean-up, no extraction, no install report
  EXPECT_EQ(requests[0].path, "/list");
  EXPECT_EQ(requests[0].form.at("version"), "12");
  EXPECT_EQ(requests[0].form.at("platform"), "android");
  EXPECT_EQ(requests[0].form.at("imei"), "imei-1");
  EXPECT_TRUE(fs::exists(m_patches / "AssetBundle" / "AssetBundle"));
}

TEST_F(SceneNewLaunchTest, AFirstRunWithoutTheMarkerIsDoneOnce) {
  // Installer data that makes no manifest bundle: the version file alone tells a later start.
  WriteInstaller({ArchiveBuilder().File("assetlist.txt", "list").Build7z()});
  const std::string p12 = Patch12();
  m_server.AddFile("game_12.7z", p12);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));
  LaunchScreen::SetAutoPressNotices(true);
  LoadLauncher();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(InstalledVersionFile(), "12");
  EXPECT_EQ(m_server.RequestsTo("/activate").size(), 1u);

  m_server.SetList(R"({"status": "newest"})");
  // The installer's own assetlist.txt holds "list", so unpacking it a second time would overwrite
  // this text and be noticed.
  WriteFile(m_patches / "assetlist.txt", "patched");
  LoadLauncher();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(InstalledVersionFile(), "12");                      // not back down to 10
  EXPECT_EQ(ReadFile(m_patches / "assetlist.txt"), "patched");  // nothing unpacked again
  EXPECT_EQ(m_server.RequestsTo("/activate").size(), 1u);       // the report went once
  const auto lists = m_server.RequestsTo("/list");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1].form.at("version"), "12");
  EXPECT_EQ(m_server.RequestsTo("/patches/").size(), 1u);
}

TEST_F(SceneNewLaunchTest, NewerPackageCleansOldPatchesDeletingLinksNotTheirTargets) {
  InstalledAlready(8);  // older than the package's 10
  WriteFile(m_patches / "LuaFiles" / "Lua" / "Old.lua", "old");
  // Outside the patch folder, so the clean-up could reach it only by following one of the two
  // links below.
  const fs::path outside = m_root / "outside";
  WriteFile(outside / "keep.txt", "keep");
  fs::create_directory_symlink(outside, m_patches / "linkdir");
  fs::create_symlink(outside / "keep.txt", m_patches / "linkfile");
  WriteInstaller({InstallerPart()});

  LoadLauncher();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_FALSE(fs::exists(m_patches / "LuaFiles" / "Lua" / "Old.lua"));
  // is_symlink looks at the link itself. exists follows it, and would report a link left behind
  // with a missing target as gone.
  EXPECT_FALSE(fs::is_symlink(m_patches / "linkdir"));
  EXPECT_FALSE(fs::is_symlink(m_patches / "linkfile"));
  EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");
  EXPECT_EQ(ReadFile(m_patches / "LuaFiles" / "Lua" / "Main.lua"), "-- packaged");
  EXPECT_EQ(InstalledVersionFile(), "10");
  EXPECT_EQ(m_server.RequestsTo("/activate").size(), 1u);
}

TEST_F(SceneNewLaunchTest, InstallerConfigMissingMeansNoPartsAndUnparsableMeansRetry) {
  LoadLauncher();  // no "compress_file_config.txt": nothing to unpack, the first run succeeds
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(InstalledVersionFile(), "10");

  // Without the version file the next start is a first run again, which makes it read the
  // installer's config.
  fs::remove(m_root / "persist" / "installedPatchVersion");
  WriteFile(m_root / "StreamingAssets" / "compress_file_config.txt", "two\n");
  LoadLauncher();
  // The position argument is empty because the installer's data is not an entry of a numbered
  // patch list.
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_DECOMPRESS_FAILED, {""}));
  // The version must not be recorded after a failed first run, or the next start would take the
  // unpacking as done.
  EXPECT_FALSE(fs::exists(m_root / "persist" / "installedPatchVersion"));

  WriteInstaller({InstallerPart()});
  PressNotice();  // the whole sequence again
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(ReadFile(m_patches / "AssetBundle" / "AssetBundle"), "manifest");
}

TEST_F(SceneNewLaunchTest, ResumesAPartialArchiveWithARangeRequest) {
  InstalledAlready(11);
  // The archive has to be longer than the 300000 bytes written to disk below, or there would be
  // nothing left to resume.
  const std::string payload = launch_testing::Noise(600000, 7);
  const std::string p12 = ToString(ArchiveBuilder().File("big.bin", payload).Build7z(true));
  m_server.AddFile("game_12.7z", p12);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));
  WriteFile(m_patches / "12", p12.substr(0, 300000));

  LoadLauncher();
  const std::string sizes = LaunchScreen::GetPatchSizeStr(300000) + "/" +
                            LaunchScreen::GetPatchSizeStr(static_cast<int64_t>(p12.size()));
  // 300000 / 1024 = 292.97, cut to whole kilobytes.
  EXPECT_EQ(sizes.substr(0, 5), "292K/");
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_PROMPT_NEWUPDATES, {sizes})) << NoticeText();
  PressNotice();
  ASSERT_TRUE(ReachesLogin());
  const auto downloads = m_server.RequestsTo("/patches/");
  ASSERT_EQ(downloads.size(), 1u);
  // Bytes 0 to 299999 are on disk, so 300000 is the first one missing.
  EXPECT_EQ(downloads[0].range, "bytes=300000-");
  // Comparing the whole payload would reveal a gap or an overlap where the old and the new bytes
  // meet.
  EXPECT_EQ(ReadFile(m_patches / "big.bin"), payload);
  EXPECT_EQ(InstalledVersionFile(), "12");
}

TEST_F(SceneNewLaunchTest, AServerIgnoringRangeStillGivesTheWholeArchive) {
  InstalledAlready(11);
  const std::string p12 = Patch12();
  // The request asks for the second half but the reply is the whole archive. Appending that to the
  // half on disk would give one and a half archives, so the download has to start the file over.
  m_server.IgnoreRange(true);
  m_server.AddFile("game_12.7z", p12);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));
  WriteFile(m_patches / "12", p12.substr(0, p12.size() / 2));

  LoadLauncher();
  LaunchScreen::SetAutoPressNotices(true);
  engine::ScopedLogCapture capture;
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(m_server.RequestsTo("/patches/")[0].range,
            "bytes=" + std::to_string(p12.size() / 2) + "-");
  EXPECT_EQ(ReadFile(m_patches / "LuaFiles" / "Lua" / "Main.lua"), "-- patch 12");
  // The notice pressed itself, so the test looks in the log for proof that it was given.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "STRID_PROMPT_NEWUPDATES"));
}

TEST_F(SceneNewLaunchTest, DigestMismatchKeepsTheArchiveUntilRetryThenFetchesAgain) {
  InstalledAlready(11);
  const std::string p12 = Patch12();
  m_server.AddFile("game_12.7z", p12);
  // One download is spoilt, so the fetch after the retry delivers the right bytes.
  m_server.CorruptDownloads(1);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));

  LoadLauncher();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_PROMPT_NEWUPDATES,
                            {LaunchScreen::GetPatchSizeStr(static_cast<int64_t>(p12.size()))}));
  PressNotice();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_DECOMPRESS_FAILED, {"(1/1)"}));
  // The length is right and only the content is wrong, so the size cannot show the damage; it
  // takes the MD5 to find it.
  EXPECT_EQ(fs::file_size(m_patches / "12"), p12.size());  // wrong bytes stay until the press
  EXPECT_EQ(InstalledVersionFile(), "11");
  PressNotice();
  ASSERT_TRUE(ReachesLogin());
  const auto downloads = m_server.RequestsTo("/patches/");
  ASSERT_EQ(downloads.size(), 2u);
  // The press deleted the archive, so the second fetch begins at byte 0 instead of resuming at the
  // end of the wrong file.
  EXPECT_EQ(downloads[1].range, "bytes=0-");
  EXPECT_EQ(InstalledVersionFile(), "12");
}

TEST_F(SceneNewLaunchTest, DownloadErrorDeletesThePartialFileAndRetriesThePatch) {
  InstalledAlready(11);
  const std::string p12 = Patch12();
  const std::string p13 = Patch13();
  m_server.AddFile("game_12.7z", p12);
  m_server.AddFile("game_13.7z", p13);
  m_server.SetList(PatchList(
      "upgrade", {{m_server.Link("game_12.7z"), p12}, {m_server.Link("game_13.7z"), p13}}));

  // Only the first request for patch 13 fails. Patch 12 comes before it and has to stay applied.
  m_server.FailDownloads("game_13.7z", 1);

  LoadLauncher();
  LaunchScreen::SetAutoPressNotices(true);  // the update notice
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_DOWNLOAD_FAILED, {"(2/2)"}));
  LaunchScreen::SetAutoPressNotices(false);
  // The version is recorded patch by patch, so the failure of 13 does not undo 12 and the retry
  // resumes at the second entry.
  EXPECT_EQ(InstalledVersionFile(), "12");
  EXPECT_EQ(TextOf("goGameInfo/txtVersion"), "1.0.12");
  EXPECT_FALSE(fs::exists(m_patches / "13"));
  PressNotice();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(InstalledVersionFile(), "13");
}

TEST_F(SceneNewLaunchTest, PatchListFailsOverToTheNextServerAndRetriesAfterTotalFailure) {
  InstalledAlready(12);
  VersionServer second;
  // Two ways of getting no list: this server answers with an error status, the next one with a
  // body that is not JSON.
  m_server.SetList("", 500);
  second.SetList("not json");
  UseServers({&m_server, &second});

  LoadLauncher();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_CHECKSEVERSTATUS_FAILED));  // unreadable = no reply
  EXPECT_EQ(m_server.RequestsTo("/list").size(), 1u);
  EXPECT_EQ(second.RequestsTo("/list").size(), 1u);

  second.SetList(R"({"status": "newest"})");
  PressNotice();
  ASSERT_TRUE(ReachesLogin());
  // The retry begins at the first server again, although that one still fails, and reaches the
  // second after it; hence two requests at both.
  EXPECT_EQ(m_server.RequestsTo("/list").size(), 2u);
  EXPECT_EQ(second.RequestsTo("/list").size(), 2u);
}

// Small bounds, so servers that never answer cost the test a fraction of a second.
class SceneNewLaunchTimeoutTest : public SceneNewLaunchTest {
 protected:
  void SetUp() override {
    SceneNewLaunchTest::SetUp();
    // The stall limit is process-wide, so the old value is saved here and put back in TearDown for
    // the tests that follow.
    m_previous_stall = engine::net::WebRequests::StallTimeout();
    PatchListClient::SetTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
  }
  void TearDown() override {
    PatchListClient::SetTimeouts({});
    engine::net::WebRequests::SetStallTimeout(m_previous_stall);
    SceneNewLaunchTest::TearDown();
  }
  std::chrono::milliseconds m_previous_stall{};
  engine::net::testing::SilentServer m_silent;
};

TEST_F(SceneNewLaunchTimeoutTest, ASilentServerIsPassedOverAndTheLastReportDoesNotHoldTheScene) {
  InstalledAlready(11);
  const std::string p12 = Patch12();
  m_server.AddFile("game_12.7z", p12);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));
  // The silent server stands first, so a request has to wait out its 300 ms there before m_server
  // gets its turn.
  GlobalData::Instance().versionSvrAddrArray = {m_silent.Address(), m_server.Address()};
  LaunchScreen::SetAutoPressNotices(true);
  LoadLauncher();
  ASSERT_TRUE(ReachesLogin());  // the silent server delays each request by its bound only
  EXPECT_EQ(InstalledVersionFile(), "12");
  EXPECT_EQ(m_server.RequestsTo("/list").size(), 1u);
  // The two reports not waited for pass the silent server side by side, in either order.
  std::vector<std::string> keys = m_server.ReportKeys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys.back(), "FinishGetPatch");
  // Sorts all but the last key. Whichever of the two arrived first, "PromptGetPatchWinow" then
  // stands before "StartGetPatch", while "FinishGetPatch" has already been checked to be last.
  std::sort(keys.begin(), keys.end() - 1);
  EXPECT_EQ(keys, (std::vector<std::string>{"PromptGetPatchWinow", "StartGetPatch", "FinishGetPatch"}));

  // Only silent servers: the report still ends, and the list becomes its notice.
  GlobalData::Instance().versionSvrAddrArray = {m_silent.Address()};
  // Switched off so that the failure notice stays up instead of pressing itself and starting the
  // requests again.
  LaunchScreen::SetAutoPressNotices(false);
  LoadLauncher();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_CHECKSEVERSTATUS_FAILED));
}

TEST_F(SceneNewLaunchTimeoutTest, AStalledDownloadBecomesTheDownloadNotice) {
  engine::net::WebRequests::SetStallTimeout(std::chrono::milliseconds(200));
  InstalledAlready(11);
  // 1 << 20 is 1048576 bytes of noise, not an archive. That is enough here, because the transfer
  // stalls before anything could be checked or unpacked.
  const std::string p12 = launch_testing::Noise(1 << 20, 7);
  m_server.AddFile("game_12.7z", p12);
  m_server.StallDownloads(true);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), p12}}));
  LoadLauncher();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_PROMPT_NEWUPDATES,
                            {LaunchScreen::GetPatchSizeStr(static_cast<int64_t>(p12.size()))}));
  PressNotice();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_DOWNLOAD_FAILED, {"(1/1)"}));
  EXPECT_FALSE(fs::exists(m_patches / "12"));  // the partial file goes with the error
}

TEST_F(SceneNewLaunchTest, StatusFailOpensTheStoreAndTheLauncherStays) {
  InstalledAlready(12);
  m_server.SetList(R"({"status": "fail"})");
  LoadLauncher();
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_PROMPT_REINSTALL));
  PressNotice();
  m_player->Step(0.02f);
  // The press goes to the store through the activity and closes the notice. It neither retries the
  // list nor moves on to the login scene.
  EXPECT_EQ(m_activity->CallsOf("goGoogleStore").size(), 1u);
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(ActiveScene(), "SceneLaunch");
}

TEST_F(SceneNewLaunchTest, PatchStatusWithoutEntriesFinishesAndMovesOn) {
  InstalledAlready(12);
  m_server.SetList(R"({"status": "upgrade", "url_list": []})");
  LoadLauncher();
  ASSERT_TRUE(ReachesLogin());
  // With nothing to fetch there is no update notice and no download start to report, so only the
  // closing key arrives.
  EXPECT_EQ(m_server.ReportKeys(), (std::vector<std::string>{"FinishGetPatch"}));
}

TEST_F(SceneNewLaunchTest, HostileArchivesChangeNothingOutsideThePatchFolder) {
  InstalledAlready(11);
  // Beside one ordinary file stand three ways out of the folder: a parent path, an absolute path
  // and a symbolic link to the test root. The list is built from this same archive, so the MD5
  // matches and it is the extraction that has to refuse.
  const std::string evil = ToString(ArchiveBuilder()
                                        .File("LuaFiles/ok.lua", "fine")
                                        .File("../escaped.txt", "x")
                                        .File((m_root / "absolute.txt").string(), "x")
                                        .Symlink("link", m_root.string())
                                        .Build7z());
  m_server.AddFile("game_12.7z", evil);
  m_server.SetList(PatchList("upgrade", {{m_server.Link("game_12.7z"), evil}}));

  LoadLauncher();
  LaunchScreen::SetAutoPressNotices(true);
  ASSERT_TRUE(WaitForNotice(LaunchStrId::STRID_DECOMPRESS_FAILED, {"(1/1)"}));
  LaunchScreen::SetAutoPressNotices(false);
  // "../escaped.txt" would land here, one level above the patch folder.
  EXPECT_FALSE(fs::exists(m_root / "persist" / "escaped.txt"));
  EXPECT_FALSE(fs::exists(m_root / "absolute.txt"));
  EXPECT_FALSE(fs::is_symlink(m_patches / "link"));
  // A refused archive does not count as installed, so the version stays at 11.
  EXPECT_EQ(InstalledVersionFile(), "11");
}

TEST_F(SceneNewLaunchTest, LeavingDuringAnExtractionStopsTheWorker) {
  // Forty files of 1 MiB each keep the extraction busy long enough for the test to leave in the
  // middle of it.
  ArchiveBuilder big;
  big.File("AssetBundle/AssetBundle", "manifest");
  for (int i = 0; i < 40; ++i)
    big.File("data/" + std::to_string(i) + ".bin", launch_testing::Noise(1 << 20, i));
  WriteInstaller({big.Build7z(true)});
  // Taken before the launcher loads, so threads that are already running are in both counts and
  // the difference is the worker alone.
  const int threads_before = ThreadCount();
  LoadLauncher();
  const std::string extracting =
      LaunchStr::Instance().Get(LaunchStrId::STRID_DECOMPRESSASSETS_BEGIN);
  // rfind with position 0 tests only how the status begins, so whatever follows the text does not
  // matter.
  ASSERT_TRUE(StepUntil([&] {
    auto* launcher = Launcher<SceneNewLaunch>();
    return launcher != nullptr && launcher->status().rfind(extracting, 0) == 0;
  }));
  EXPECT_EQ(ThreadCount(), threads_before + 1);  // the worker runs
  m_player->Quit();  // joins the worker: a stop request ends it early, or it has finished
  m_player.reset();
  EXPECT_EQ(ThreadCount(), threads_before);  // and has ended, not left to run on
  // A first run that was cut short leaves no version file, so the next start does it again from
  // the beginning.
  EXPECT_FALSE(fs::exists(m_root / "persist" / "installedPatchVersion"));
}

TEST_F(SceneNewLaunchTest, SdkKeysComeFromSettingsAndAreNeverLogged) {
  const std::string dev_key = "Ab3De6Gh9Jk2Mn5Pq8St1V";
  const std::string app_id = "0a1b2c3d4e";
  LaunchScreen::SetSdkSettings({dev_key, app_id});
  auto attribution = std::make_shared<engine::RecordingAttributionAnalytics>();
  auto crash = std::make_shared<engine::RecordingCrashReporting>();
  // SetCurrent hands back the instance it replaces. Both are kept and restored below, as the
  // current ones are global.
  auto old_attribution = engine::AttributionAnalytics::SetCurrent(attribution);
  auto old_crash = engine::CrashReporting::SetCurrent(crash);
  InstalledAlready(12);
  // Capturing starts before the launcher loads, so what is logged while the SDKs start is covered
  // too.
  engine::ScopedLogCapture capture;
  LoadLauncher();
  ASSERT_TRUE(ReachesLogin());
  engine::AttributionAnalytics::SetCurrent(old_attribution);
  engine::CrashReporting::SetCurrent(old_crash);
  LaunchScreen::SetSdkSettings({});

  EXPECT_EQ(attribution->devKey(), dev_key);
  // This appId is the game's package name, whereas the crash reporter's appId below is the id from
  // the settings.
  EXPECT_EQ(attribution->appId(), "com.example.game");
  EXPECT_EQ(attribution->startKeys(), std::vector<std::string>{dev_key});
  EXPECT_EQ(crash->appId(), app_id);
  EXPECT_TRUE(crash->exceptionHandlerEnabled());
  // Shows that the start-up lines were really captured; with an empty log the loop below would
  // pass without testing anything.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "recording"));  // the plug-in version
  for (const engine::LogEntry& e : capture.entries()) {
    EXPECT_EQ(e.text.find(dev_key), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(app_id), std::string::npos) << e.text;
  }
}

// -- The screen ------------------------------------------------------------------------------

TEST(LaunchScreenTexts, SizeTexts) {
  // Up to and including 1048576 bytes the text is in whole K, cut down, so 1023 gives "0K". Above
  // that it is in M with two decimals and thousands separators. Halves round up: 1179648 / 1048576
  // = 1.125 gives "1.13M", where rounding to the even digit would give 1.12.
  const std::vector<std::pair<int64_t, std::string>> cases = {{0, "0K"},
                                                              {1023, "0K"},
                                                              {1024, "1K"},
                                                              {1048576, "1024K"},
                                                              {1048577, "1.00M"},
                                                              {5 * 1048576 + 524288, "5.50M"},
                                                              {1179648, "1.13M"},  // 1.125
                                                              {1703936, "1.63M"},  // 1.625
                                                              // 10.0049973: 10.00500 to 7 digits
                                                              {10491000, "10.01M"},
                                                              {2000LL * 1048576, "2,000.00M"},
                                                              {5LL * 1024 * 1048576, "5,120.00M"}};
  for (const auto& [size, text] : cases)
    EXPECT_EQ(LaunchScreen::GetPatchSizeStr(size), text) << size;
  SvrPatchCfg cfg;
  // Two entries of 2000000000 pass the 32-bit limit of 2147483647, so the sum has to be made in 64
  // bits.
  cfg.url_list = {{"a", 2000000000, ""}, {"b", 2000000000, ""}, {"c", 5, ""}};
  // The second argument counts entries from the front: 2 adds the first two and leaves out the 5.
  EXPECT_EQ(LaunchScreen::SumPatchSize(cfg, 2), 4000000000LL);
  // A count beyond the end takes what is there: all three entries, 4000000005.
  EXPECT_EQ(LaunchScreen::SumPatchSize(cfg, 9), 4000000005LL);
  EXPECT_EQ(LaunchScreen::FormatText("Clean up old patches {0:N}%", {LaunchScreen::FormatN(12.5)}),
            "Clean up old patches 12.50%");
  EXPECT_EQ(LaunchScreen::FormatText("{0} / {1}", {"1K", "2K"}), "1K / 2K");
  // The index starts at 0 and the text at 1, so index 1 of 5 reads "(2/5)".
  EXPECT_EQ(LaunchScreen::PositionText(1, 5), "(2/5)");
}

TEST_F(SceneNewLaunchTest, LayoutFollowsTheScreenAspectWithinLimits) {
  InstalledAlready(12);
  UseServers({});
  // The widths agree with 720 * w / h held between 1280 and 1440: 1024x768 gives 960, raised to
  // 1280; 2520x1080 gives 1680, cut to 1440; 2160x1080 gives exactly 1440.
  const std::vector<std::tuple<int, int, float>> cases = {
      {1024, 768, 1280}, {2520, 1080, 1440}, {2160, 1080, 1440}, {1280, 720, 1280}};
  for (const auto& [w, h, width] : cases) {
    engine::Screen::SetResolution(w, h);
    LoadLauncher();
    m_player->Step(0.02f);
    auto* launcher = Launcher<SceneNewLaunch>();
    ASSERT_NE(launcher, nullptr);
    // The bar is 200 shorter than its group in the scene.
    EXPECT_FLOAT_EQ(launcher->imgProgressFgWidth(), width - 200) << w << "x" << h;
    auto* rect = Screen("goProgress")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, width);
  }
}

TEST_F(SceneNewLaunchTest, StatusDotsProgressBarAndNotice) {
  InstalledAlready(12);
  UseServers({});  // no servers: the list fails at once
  LoadLauncher();
  m_player->Step(0.02f);
  auto* launcher = Launcher<SceneNewLaunch>();
  ASSERT_NE(launcher, nullptr);

  launcher->UpdateLaunchStatus("checking");
  EXPECT_EQ(TextOf("goGameInfo/txtStatus"), "checking<color=#1A1A1AFF>...</color>");
  // The manual clock moves only when told to, so the test decides exactly how much time the dots
  // see.
  auto& clock = static_cast<engine::ManualClock&>(m_player->clock());
  auto step_real = [&](double seconds) {
    clock.Advance(seconds);
    m_player->Step();
  };
  step_real(0.3);  // not more than 300 ms yet
  EXPECT_EQ(TextOf("goGameInfo/txtStatus"), "checking<color=#1A1A1AFF>...</color>");
  // Each change takes one more dot out of the colour tag, and after the third all go back in.
  // Three dots are present in every state. The first step brings the wait to 0.3 + 0.31 = 0.61 s
  // and still moves on by just one dot.
  const std::vector<std::string> dots = {".<color=#1A1A1AFF>..</color>",
                                         "..<color=#1A1A1AFF>.</color>", "...",
                                         "<color=#1A1A1AFF>...</color>"};
  for (const std::string& d : dots) {
    step_real(0.31);
    EXPECT_EQ(TextOf("goGameInfo/txtStatus"), "checking" + d);
  }
  // An empty status gets no dots, not even after 0.5 s, which is longer than the interval.
  launcher->UpdateLaunchStatus("");
  step_real(0.5);
  EXPECT_EQ(TextOf("goGameInfo/txtStatus"), "");

  const float w = launcher->imgProgressFgWidth();
  // Values outside 0 to 1 are clamped: -1 fills nothing and 2 fills the whole bar.
  for (const auto& [p, fill] :
       std::vector<std::pair<float, float>>{{-1, 0}, {0.25f, 0.25f}, {2, 1}}) {
    launcher->SetProgress(p);
    EXPECT_FLOAT_EQ(Screen("goProgress/imgProgressFg")->GetComponent<engine::Image>()->fillAmount(),
                    fill);
    const engine::Vector3 bullet = Screen("goProgress/imgBullet")->transform()->localPosition();
    // The bullet sits at the end of the fill, measured from the middle of the bar. On a bar 1080
    // wide a fill of 0.25 puts it at (0.25 - 0.5) * 1080 = -270.
    EXPECT_FLOAT_EQ(bullet.x, (fill - 0.5f) * w);
    EXPECT_FLOAT_EQ(bullet.y, -345);
  }

  // The second of two patches half on disk: it owns 0.5 to 1 of the bar, its download 0.5 to 0.9.
  SvrPatchCfg cfg;
  cfg.url_list = {{"http://x/p_1.7z", 1048576, ""}, {"http://x/p_2.7z", 2097152, ""}};
  launcher->downloadingCall(0.5f, cfg, 1);
  EXPECT_FLOAT_EQ(Screen("goProgress/imgProgressFg")->GetComponent<engine::Image>()->fillAmount(),
                  0.7f);
  EXPECT_EQ(TextOf("goProgress/txtProgress"), "2.00M / 0K");  // no list asked for: total 0

  int runs = 0;
  launcher->UpdateLaunchStatus("busy");
  // The two actions add 1 and 10, so the total tells them apart: 10 means that only the second
  // ran, 11 would mean both.
  launcher->PromptConfirmInfo("first", [&] { runs += 1; });
  launcher->PromptConfirmInfo("second", [&] { runs += 10; });  // replaces text and action
  EXPECT_EQ(NoticeText(), "second");
  EXPECT_EQ(TextOf("goDialog/goContent/goTitle/txtTitle"), "NOTICE");
  EXPECT_EQ(TextOf("goDialog/goContent/btnOk/txtOk"), "OK");
  // Showing a notice clears the status, which was "busy" just before.
  EXPECT_EQ(launcher->status(), "");
  PressNotice();
  EXPECT_EQ(runs, 10);
  EXPECT_FALSE(NoticeShown());
}

}  // namespace
