// Tests for the choice of log file and the lines written to it.
#include "services/GameLog.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Runs the log writer on temporary folders and reads the files back to check the choice of file,
// the line format and the fallback to the engine log. Tests build files with sizes around kFull,
// then call ChooseFile or open a writer. Several writers sit in an inner block, so that they are
// closed before the file is examined. The writers are made directly, so the process-wide
// Instance() is not touched.
constexpr auto kFull = static_cast<std::uintmax_t>(GameLog::kFullSize);

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesOf(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class GameLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ferrule-gamelog-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable string, and pattern
    // then holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path first() const { return m_dir / "ktlog1.txt"; }
  fs::path second() const { return m_dir / "ktlog2.txt"; }
  // A file of the given size (sparse, so 4 MiB costs nothing).
  static void Make(const fs::path& path, std::uintmax_t size) {
    std::ofstream(path, std::ios::binary) << "old\n";
    // Grows or cuts the four bytes to the wanted size: for 10 the file holds "old\n" and six zero
    // bytes.
    fs::resize_file(path, size);
  }
  // Makes `later` after `earlier` and until the file system tells them apart.
  static void MakeBornLater(const fs::path& earlier, const fs::path& later) {
    Make(earlier, kFull);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Coarse file clocks can give both files the same time, so the later file is deleted and made
    // again until its time is strictly greater or 20 seconds have passed.
    do {
      fs::remove(later);
      Make(later, kFull);
      if (GameLog::CreationTime(later.string()) > GameLog::CreationTime(earlier.string())) return;
      std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < deadline);
    FAIL() << "creation times never differed";
  }

  fs::path m_dir;
};

TEST_F(GameLogTest, FirstFileWithRoomIsAppendedTo) {
  struct Case {
    std::uintmax_t first_size;  // 0: missing
    std::uintmax_t second_size;
    bool expect_first;
  };
  // One byte below the limit still has room, exactly the limit has not, and a missing second file
  // counts as one with room.
  const Case cases[] = {
      {0, 0, true},
      {kFull - 1, kFull, true},
      {kFull, 0, false},
      {kFull, kFull - 1, false},
      {kFull + 100, 10, false},
  };
  for (const auto& c : cases) {
    fs::remove(first());
    fs::remove(second());
    if (c.first_size) Make(first(), c.first_size);
    if (c.second_size) Make(second(), c.second_size);
    const auto choice = GameLog::ChooseFile(m_dir.string());
    EXPECT_EQ(choice.path, (c.expect_first ? first() : second()).string()) << c.first_size;
    EXPECT_FALSE(choice.truncate);
  }
}

TEST_F(GameLogTest, FirstFullFileMakesANewSecondOne) {
  Make(first(), kFull);
  {
    GameLog log(m_dir.string());
    EXPECT_EQ(log.path(), second().string());
    log.Log("hello");
  }
  EXPECT_EQ(fs::file_size(first()), kFull);
  ASSERT_EQ(LinesOf(second()).size(), 1u);
}

TEST_F(GameLogTest, BothFullEmptiesTheOneBornLater) {
  MakeBornLater(first(), second());
  auto choice = GameLog::ChooseFile(m_dir.string());
  EXPECT_EQ(choice.path, second().string());
  EXPECT_TRUE(choice.truncate);

  // The folder is made anew for the opposite birth order, to show that birth time and not the file
  // name decides.
  fs::remove_all(m_dir);
  fs::create_directory(m_dir);
  MakeBornLater(second(), first());
  {
    GameLog log(m_dir.string());
    EXPECT_EQ(log.path(), first().string());
    log.LogError("fresh");
  }
  EXPECT_EQ(LinesOf(first()).size(), 1u);
  EXPECT_EQ(ReadAll(first()).find("old"), std::string::npos);
  EXPECT_EQ(fs::file_size(second()), kFull);
}

TEST_F(GameLogTest, LinesCarryTheKindAndTheLocalTime) {
  std::ofstream(first()) << "earlier run\n";
  {
    GameLog log(m_dir.string());
    log.Log("patch ok");
    // The braces must come out as written, since the text is appended and not used as a format.
    log.LogError("unzip {0} failed");
    // Flushed line by line: readable while the writer is open.
    EXPECT_EQ(LinesOf(first()).size(), 3u);
  }
  const auto lines = LinesOf(first());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "earlier run");
  const std::string stamp = R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\])";
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\[DEBUG\] )" + stamp + " patch ok")))
      << lines[1];
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(\[ERROR\] )" + stamp + R"( unzip \{0\} failed)")))
      << lines[2];
}

TEST_F(GameLogTest, UnopenableFileFallsBackToTheEngineLog) {
  engine::ScopedLogCapture capture;
  // Opening a file does not create its parent folders, so the open fails here.
  GameLog log((m_dir / "missing" / "folder").string());
  EXPECT_EQ(log.path(), "");
  EXPECT_NO_THROW(log.Log("kept"));
  EXPECT_NO_THROW(log.LogError("also kept"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GameLog: cannot open"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Debug, "] kept"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "] also kept"));
}

TEST_F(GameLogTest, FailedWriteFallsBackToTheEngineLog) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Opening /dev/full works but writing to it fails for lack of space, so the failure comes with
  // the first line and not in the constructor.
  fs::create_symlink("/dev/full", first());
  engine::ScopedLogCapture capture;
  GameLog log(m_dir.string());
  EXPECT_EQ(log.path(), first().string());
  EXPECT_NO_THROW(log.LogError("disk full"));
  // By now the file is closed, so this line goes to the engine log without a new attempt to write.
  EXPECT_NO_THROW(log.Log("still here"));
  EXPECT_EQ(log.path(), "");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GameLog: cannot write"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "] disk full"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Debug, "] still here"));
}

TEST_F(GameLogTest, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kLines = 250;
  {
    GameLog log(m_dir.string());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&log, t] {
        for (int i = 0; i < kLines; ++i) log.Log("thread " + std::to_string(t) + " line " + std::to_string(i));
      });
    }
    for (auto& thread : threads) thread.join();
  }
  const auto lines = LinesOf(first());
  // 4 threads with 250 lines each give 1000; a lost line changes the count and a mixed one fails
  // the pattern.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  const std::regex whole(R"(\[DEBUG\] \[[^\]]+\] thread \d line \d+)");
  for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

}  // namespace
