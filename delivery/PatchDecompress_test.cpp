// The extraction worker on its own thread: progress, the published result, shared state, stop.
#include "delivery/PatchDecompress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "delivery/ArchiveTesting.h"
#include "delivery/PatchDecompressThread.h"
#include "delivery/Uncompress.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using delivery_testing::ArchiveBuilder;
using engine::asset_testing::TempFolder;
using Counter = std::shared_ptr<std::atomic<int32_t>>;

constexpr auto kBound = std::chrono::seconds(60);

std::string Payload(int i) {
  std::string text = "file " + std::to_string(i) + "\n";
  while (text.size() < 4096) text += text;
  return text;
}

// Enough files that the worker takes a while to write them, so the counter is seen between
// its ends; stored uncompressed, so making it is quick.
constexpr int kManyFiles = 1500;
const std::vector<uint8_t>& ManyFilesArchive() {
  static const std::vector<uint8_t> bytes = [] {
    ArchiveBuilder b;
    for (int i = 0; i < kManyFiles; ++i) {
      b.File("AssetBundle/part" + std::to_string(i % 10) + "/f" + std::to_string(i), Payload(i));
    }
    return b.Build7z(/*store=*/true);
  }();
  return bytes;
}

std::shared_ptr<const std::vector<uint8_t>> Share(const std::vector<uint8_t>& bytes) {
  return std::make_shared<const std::vector<uint8_t>>(bytes);
}

Counter MakeCounter(int32_t value) { return std::make_shared<std::atomic<int32_t>>(value); }

// Polls until the result is published, noting every counter value seen on the way.
int32_t WaitForResult(const Counter& ret, const Counter& done,
                      std::vector<int32_t>* seen = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  int32_t result = ret->load(std::memory_order_acquire);
  while (result == PatchDecompress::kRunning && std::chrono::steady_clock::now() < deadline) {
    if (seen != nullptr && done != nullptr) {
      const int32_t value = done->load(std::memory_order_relaxed);
      if (seen->empty() || seen->back() != value) seen->push_back(value);
    }
    std::this_thread::yield();
    result = ret->load(std::memory_order_acquire);
  }
  return result;
}

class PatchDecompressTest : public testing::Test {
 protected:
  std::string patch_home() const { return m_dir.Path("patches") + "/"; }
  TempFolder m_dir;
};

TEST_F(PatchDecompressTest, CounterMovesAndResultComesAfterEveryFile) {
  const std::vector<uint8_t>& bytes = ManyFilesArchive();
  ASSERT_EQ(Uncompress::getTotalFilesNum(bytes), kManyFiles);
  Counter done = MakeCounter(0);
  Counter ret = MakeCounter(PatchDecompress::kRunning);
  std::jthread worker = PatchDecompressThread::Start(Share(bytes), patch_home(), done, ret);
  ASSERT_TRUE(worker.joinable());

  std::vector<int32_t> seen;
  ASSERT_EQ(WaitForResult(ret, done, &seen), Uncompress::kSuccess);
  // Acquire on the result: every file is complete before the worker is joined.
  EXPECT_EQ(done->load(std::memory_order_relaxed), kManyFiles);
  for (int i : {0, kManyFiles / 2, kManyFiles - 1}) {
    const std::string name =
        "patches/AssetBundle/part" + std::to_string(i % 10) + "/f" + std::to_string(i);
    const std::vector<uint8_t> content = m_dir.Read(name);
    EXPECT_EQ(std::string(content.begin(), content.end()), Payload(i)) << name;
  }
  worker.join();

  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the counter went back";
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int32_t v) {
    return v > 0 && v < kManyFiles;
  })) << "the counter was never seen between its ends";
}

// The worker owns its share of everything: the caller may drop the bytes and the counter at
// once, and the worker may be detached; it ends by itself and frees its state.
TEST_F(PatchDecompressTest, StateOutlivesTheCallerAndADetachedWorker) {
  auto bytes = Share(ArchiveBuilder().File("LuaFiles/a.lua", "return 1").Build7z());
  std::weak_ptr<const std::vector<uint8_t>> watch = bytes;
  Counter done = MakeCounter(0);
  Counter ret = MakeCounter(PatchDecompress::kRunning);
  std::jthread worker = PatchDecompressThread::Start(std::move(bytes), patch_home(), done, ret);
  done.reset();
  worker.detach();

  EXPECT_EQ(WaitForResult(ret, nullptr), Uncompress::kSuccess);
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  while (!watch.expired() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(watch.expired()) << "the worker kept the archive after it ended";
  EXPECT_TRUE(fs::exists(m_dir.Path("patches/LuaFiles/a.lua")));
}

TEST_F(PatchDecompressTest, FailuresArePublishedAsResults) {
  engine::ScopedLogCapture log;
  std::vector<uint8_t> damaged = ArchiveBuilder().File("a", std::string(5000, 'a')).Build7z();
  damaged.resize(damaged.size() - 10);
  struct Case {
    const char* what;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    int32_t expected;
  };
  const Case cases[] = {
      {"damaged", Share(damaged), Uncompress::kUnreadable},
      {"no bytes", nullptr, Uncompress::kUnreadable},
      {"hostile", Share(ArchiveBuilder().File("../escape", "x").Build7z()),
       Uncompress::kRefusedEntry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Counter done = MakeCounter(0);
    Counter ret = MakeCounter(PatchDecompress::kRunning);
    std::jthread worker = PatchDecompressThread::Start(c.bytes, patch_home(), done, ret);
    EXPECT_EQ(WaitForResult(ret, done), c.expected);
    worker.join();
    EXPECT_EQ(done->load(), 0);
  }
  EXPECT_FALSE(fs::exists(m_dir.Path("escape")));
  EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 3u);
}

// Dropping the thread at quit stops the worker and waits for it: afterwards a result is
// stored, no thread runs and no temporary file is left.
TEST_F(PatchDecompressTest, DroppingTheThreadStopsAndJoinsTheWorker) {
  engine::ScopedLogCapture log;
  Counter done = MakeCounter(0);
  Counter ret = MakeCounter(PatchDecompress::kRunning);
  {
    std::jthread worker =
        PatchDecompressThread::Start(Share(ManyFilesArchive()), patch_home(), done, ret);
  }
  const int32_t result = ret->load(std::memory_order_acquire);
  EXPECT_TRUE(result == Uncompress::kStopped || result == Uncompress::kSuccess) << result;
  if (result == Uncompress::kStopped) {
    EXPECT_LT(done->load(), kManyFiles);
  }
  if (fs::exists(patch_home())) {
    for (const auto& e : fs::recursive_directory_iterator(patch_home())) {
      EXPECT_EQ(e.path().filename().string().rfind(".ferrule-extract-", 0), std::string::npos)
          << e.path();
    }
  }
}

// Run on the calling thread, the work item behaves the same.
TEST_F(PatchDecompressTest, StartRunsOnTheCallingThread) {
  Counter done = MakeCounter(0);
  Counter ret = MakeCounter(PatchDecompress::kRunning);
  PatchDecompress work(Share(ArchiveBuilder().File("x/y", "z").File("w", "v").Build7z()),
                       patch_home(), done, ret);
  work.Start();
  EXPECT_EQ(ret->load(), Uncompress::kSuccess);
  EXPECT_EQ(done->load(), 2);
}

}  // namespace
