// The two rotating log files "ktlog1.txt" and "ktlog2.txt" in the persistent data folder.
//
//   GameLog::Instance().Log("patch ok");          // "[DEBUG] [2026-12-26 15:10:02] patch ok"
//   GameLog::Instance().LogError("unzip failed"); // "[ERROR] [...] unzip failed"
//
// The file is chosen once per run, on first use: the first of the two under 4 MiB, else the
// one born later is emptied. A file that cannot be opened or written sends the lines to the
// engine log instead. Any thread may log.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

class GameLog {
 public:
  static constexpr std::string_view kFirstFile = "ktlog1.txt";
  static constexpr std::string_view kSecondFile = "ktlog2.txt";
  // A file of this size or more is full.
  static constexpr long long kFullSize = 4LL * 1024 * 1024;

  // The writer of this run, made on first use in Application::persistentDataPath().
  static GameLog& Instance();

  // A writer in `folder` (tests make their own).
  explicit GameLog(const std::string& folder);
  ~GameLog();
  GameLog(const GameLog&) = delete;
  GameLog& operator=(const GameLog&) = delete;

  // "[DEBUG] [{0}] {1}" with the local date and time and the text, one flushed line.
  void Log(std::string_view s);
  // "[ERROR] [{0}] {1}".
  void LogError(std::string_view s);

  // The file this writer appends to; empty when none could be opened.
  const std::string& path() const { return m_path; }

  // Which file a writer in `folder` takes, and whether it empties it first.
  struct Choice {
    std::string path;
    bool truncate = false;
  };
  static Choice ChooseFile(const std::string& folder);
  // The file's birth time where the file system keeps one, else its modification time (ns).
  static long long CreationTime(const std::string& path);

 private:
  void WriteLine(std::string_view tag, std::string_view s);

  static GameLog* inst;
  std::mutex m_mutex;
  std::FILE* sw = nullptr;
  std::string m_path;
};
