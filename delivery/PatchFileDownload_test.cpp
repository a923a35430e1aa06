// Resumable patch downloads against a loopback server that honours, ignores or refuses
// "Range", drops connections or sends nothing.
#include "delivery/PatchFileDownload.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "delivery/PatchListClient.h"
#include "delivery/PatchServerTesting.h"
#include "engine/core/Log.h"

namespace {

using patch_testing::PatchTest;
using patch_testing::RandomBytes;

constexpr std::size_t kSize = 1'000'000;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PatchFileDownloadTest : public PatchTest {
 protected:
  void SetUp() override {
    PatchTest::SetUp();
    m_server.AddFile("game_12.7z", m_archive);
  }

  // Lists one patch of the given route and listed size, then downloads it.
  std::unique_ptr<PatchFileDownload> Download(const std::string& route, int32_t listed = kSize) {
    auto cfg = std::make_shared<SvrPatchCfg>();
    cfg->status = "upgrade";
    cfg->url_list.push_back({m_server.Url("/" + route + "/game_12.7z"), listed, ""});
    auto download = std::make_unique<PatchFileDownload>(m_persistent.Path("patches"), cfg, 0);
    download->onProgress = [this](float p, const SvrPatchCfg&, int32_t index) {
      EXPECT_EQ(index, 0);
      m_progress.push_back(p);
    };
    download->onComplete = [this](int32_t, const SvrPatchCfg&) { ++m_completions; };
    Run(download->Run());
    EXPECT_TRUE(download->finished());
    return download;
  }

  std::vector<std::string> Ranges() const {
    std::vector<std::string> ranges;
    for (const auto& request : m_server.Requests()) ranges.push_back(request.range);
    return ranges;
  }

  std::string m_archive = RandomBytes(kSize, 7);
  std::string m_md5 = PatchListClient::GetMd5(m_archive);
  std::vector<float> m_progress;
  int m_completions = 0;
};

TEST_F(PatchFileDownloadTest, AFreshDownloadStreamsTheWholeArchiveUnderItsVersionText) {
  for (const std::string route : {"honour", "ignore", "chunked"}) {
    SCOPED_TRACE(route);
    std::filesystem::remove(PatchPath("12"));
    m_server.ClearRequests();
    m_progress.clear();
    m_completions = 0;
    const auto download = Download(route);
    EXPECT_TRUE(download->succeeded()) << download->error();
    EXPECT_EQ(download->savePath(), PatchPath("12"));
    EXPECT_EQ(ReadAll(PatchPath("12")), m_archive);
    EXPECT_EQ(download->md5(), m_md5);
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=0-"}));
    ASSERT_FALSE(m_progress.empty());
    for (std::size_t i = 1; i < m_progress.size(); ++i) EXPECT_LE(m_progress[i - 1], m_progress[i]);
    EXPECT_FLOAT_EQ(m_progress.back(), 1.0f);  // without a length the listed size is the total
    EXPECT_EQ(m_completions, 1);
  }
}

TEST_F(PatchFileDownloadTest, APartialArchiveIsResumedOrRestartedAsTheServerAnswers) {
  struct Case {
    std::string route;
    std::vector<std::string> ranges;
  };
  const std::vector<Case> cases = {
      {"honour", {"bytes=300000-"}},             // 206: appended
      {"bare", {"bytes=300000-"}},               // 206 without Content-Range: appended too
      {"ignore", {"bytes=300000-"}},             // 200: written again from byte 0
      {"refuse", {"bytes=300000-", "bytes=0-"}}, // 416: deleted and fetched whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    WriteAll(PatchPath("12"), m_archive.substr(0, 300000));
    m_server.ClearRequests();
    m_progress.clear();
    const auto download = Download(c.route);
    EXPECT_TRUE(download->succeeded()) << download->error();
    EXPECT_EQ(ReadAll(PatchPath("12")), m_archive);
    EXPECT_EQ(download->md5(), m_md5);  // the bytes on disk, kept ones and restarts alike
    EXPECT_EQ(Ranges(), c.ranges);
    ASSERT_FALSE(m_progress.empty());
    if (c.route == "honour") {
      EXPECT_GT(m_progress.front(), 0.3f);
    }
    EXPECT_FLOAT_EQ(m_progress.back(), 1.0f);
  }
}

TEST_F(PatchFileDownloadTest, ACompleteArchiveNeedsNoRequestAndALongerOneIsFetchedWholeOnce) {
  WriteAll(PatchPath("12"), m_archive);
  EXPECT_EQ(Download("honour")->md5(), m_md5);
  EXPECT_TRUE(m_server.Requests().empty());

  WriteAll(PatchPath("12"), m_archive + "tail");
  EXPECT_EQ(Download("honour")->md5(), m_md5);
  EXPECT_EQ(ReadAll(PatchPath("12")), m_archive);
  EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=0-"}));

  // A server whose archive is longer than listed fails the pass as the bytes pass the
  // listed size, and leaves nothing behind.
  m_server.ClearRequests();
  std::filesystem::remove(PatchPath("12"));
  const auto too_long = Download("ignore", kSize - 10);
  EXPECT_FALSE(too_long->succeeded());
  EXPECT_NE(too_long->error().find("longer than its listed"), std::string::npos) << too_long->error();
  EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=0-"}));
  EXPECT_FALSE(std::filesystem::exists(PatchPath("12")));
}

TEST_F(PatchFileDownloadTest, FailuresDeleteThePartialFileAndEveryLoopEnds) {
  struct Case {
    std::string route;
    int32_t listed;
    int passes;
  };
  const std::vector<Case> cases = {
      {"cut", kSize, 1},         // the connection drops half-way: a network error
      {"missing", kSize, 1},     // 404
      {"empty", kSize, 1},       // a pass that adds no bytes
      {"shifted", kSize, 1},     // a 206 that does not continue the file
      {"honour", kSize + 5, 4},  // the server's archive is shorter: 416 after it, once again
      {"endless", 190, 1},       // no length and no end: stopped at the listed size
      {"chunked", 190, 1},       // no length, longer than listed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    WriteAll(PatchPath("12"), m_archive.substr(0, 1000));
    const std::string route = c.route == "missing" ? "honour/none" : c.route;
    auto cfg = std::make_shared<SvrPatchCfg>();
    cfg->url_list.push_back({m_server.Url("/" + route + (c.route == "missing" ? "_12.7z" : "/game_12.7z")), c.listed, ""});
    PatchFileDownload download(m_persistent.Path("patches"), cfg, 0);
    engine::ScopedLogCapture log;
    Run(download.Run());
    EXPECT_TRUE(download.finished());
    EXPECT_FALSE(download.succeeded());
    EXPECT_FALSE(download.error().empty());
    EXPECT_EQ(download.passes(), c.passes);
    EXPECT_FALSE(std::filesystem::exists(PatchPath("12")));
  }
}

TEST_F(PatchFileDownloadTest, ADisposedDownloadKeepsItsBytesForTheNextStartToResume) {
  auto cfg = std::make_shared<SvrPatchCfg>();
  cfg->url_list.push_back({m_server.Url("/stall/game_12.7z"), kSize, ""});
  auto download = std::make_unique<PatchFileDownload>(m_persistent.Path("patches"), cfg, 0);
  float seen = 0;
  download->onProgress = [&](float p, const SvrPatchCfg&, int32_t) { seen = p; };
  const engine::RoutineHandle handle = m_host->StartCoroutine(download->Run());
  ASSERT_TRUE(engine::net::testing::WaitUntil([&] {
    m_player.Step(1.0f / 60);
    return seen >= 0.5f;
  }));
  engine::ScopedLogCapture log;
  download->Dispose();  // as the launcher does when it goes away mid-download
  EXPECT_TRUE(download->finished());
  EXPECT_FALSE(download->succeeded());
  ASSERT_TRUE(engine::net::testing::WaitUntil([&] {
    m_player.Step(1.0f / 60);
    return !m_host->IsRoutineRunning(handle);
  }));
  m_server.ReleaseStall();
  EXPECT_EQ(ReadAll(PatchPath("12")), m_archive.substr(0, kSize / 2));

  m_server.ClearRequests();
  EXPECT_TRUE(Download("honour")->succeeded());
  EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=500000-"}));
  EXPECT_EQ(ReadAll(PatchPath("12")), m_archive);
}

TEST_F(PatchFileDownloadTest, TheHandlerClampsProgressAndCompletesOnce) {
  WriteAll(PatchPath("7"), "0123456789");
  auto cfg = std::make_shared<SvrPatchCfg>();
  PatchFileDownload::Handler handler(m_persistent.Path("patches"), "7", 3, cfg, 100);
  EXPECT_EQ(handler.downloadedFileLen(), 10);
  std::vector<float> progress;
  int completions = 0;
  handler.eventProgress = [&](float p, const SvrPatchCfg&, int32_t index) {
    EXPECT_EQ(index, 3);
    progress.push_back(p);
  };
  handler.eventComplete = [&](int32_t, const SvrPatchCfg&) { ++completions; };
  engine::ScopedLogCapture log;
  handler.ReceiveContentLength(50);  // no request: a whole reply, so the file starts again
  EXPECT_EQ(handler.totalFileLen(), 50);
  const std::string piece(40, 'x');
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
  EXPECT_TRUE(handler.ReceiveData(bytes));
  EXPECT_TRUE(handler.ReceiveData(bytes.first(10)));
  EXPECT_FALSE(handler.ReceiveData(bytes.first(1)));  // past the announced 50 bytes: never written
  EXPECT_FALSE(handler.fileError().empty());
  EXPECT_FALSE(handler.ReceiveData({}));
  EXPECT_EQ(progress, (std::vector<float>{0.8f, 1.0f}));
  // The total alone, then each fraction in its ordinary text.
  EXPECT_EQ(log.Lines(engine::LogLevel::Debug),
            (std::vector<std::string>{"50", "下载进度：0.8", "下载进度：1"}));
  handler.CompleteContent();
  handler.CompleteContent();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ReadAll(PatchPath("7")), piece + piece.substr(0, 10));

  // An announced length of 0 completes at once; the later end does not complete again.
  PatchFileDownload::Handler done(m_persistent.Path("patches"), "8", 0, cfg, 100);
  done.eventComplete = [&](int32_t, const SvrPatchCfg&) { ++completions; };
  done.ReceiveContentLength(0);
  done.CompleteContent();
  EXPECT_EQ(completions, 2);
  done.ErrorDispose();
  EXPECT_FALSE(std::filesystem::exists(PatchPath("8")));
}

TEST_F(PatchFileDownloadTest, AnEntryOutsideTheListOrWithoutAVersionIsRefused) {
  auto cfg = std::make_shared<SvrPatchCfg>();
  cfg->url_list.push_back({"http://127.0.0.1/game_x.7z", 10, ""});
  EXPECT_THROW(PatchFileDownload(m_persistent.Path("patches"), cfg, 0), std::invalid_argument);
  EXPECT_THROW(PatchFileDownload(m_persistent.Path("patches"), cfg, 1), std::invalid_argument);
  EXPECT_THROW(PatchFileDownload(m_persistent.Path("patches"), nullptr, 0), std::invalid_argument);
}

}  // namespace
