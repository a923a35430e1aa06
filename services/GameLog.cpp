// The two rotating log files.
#include "services/GameLog.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

// Writes tagged, time-stamped lines to one of two size-limited files and passes them to the engine
// log when there is no usable file. The constructor picks and opens the file; Log and LogError
// both go through WriteLine, which holds the mutex around the file. An open sw goes with a
// non-empty m_path, and a failed write clears both for the rest of the writer's life.
GameLog* GameLog::inst = nullptr;

namespace {

// Birth time where the file system keeps one, else the last modification, in nanoseconds.
long long CreationNanos(const std::string& path) {
#ifdef STATX_BTIME
  struct statx info {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) == 0) {
    // The kernel sets STATX_BTIME in stx_mask only when it filled in the birth time; otherwise the
    // modification time stands in.
    const auto& t = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  }
#endif
  struct stat plain {};
  if (stat(path.c_str(), &plain) != 0) return 0;
  return static_cast<long long>(plain.st_mtim.tv_sec) * 1000000000LL + plain.st_mtim.tv_nsec;
}

// Missing or under the limit.
bool HasRoom(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  const auto size = std::filesystem::file_size(path, ec);
  // A size that cannot be read counts as room, so the open that follows decides.
  if (ec) return true;
  return static_cast<long long>(size) < GameLog::kFullSize;
}

std::string LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

long long GameLog::CreationTime(const std::string& path) { return CreationNanos(path); }

// The first file wins whenever it has room, even if the second has room too. With both at 4194304
// bytes or more the later born is emptied, which keeps the older log; equal times pick the second.
GameLog::Choice GameLog::ChooseFile(const std::string& folder) {
  const std::string first = folder + "/" + std::string(kFirstFile);
  const std::string second = folder + "/" + std::string(kSecondFile);
  if (HasRoom(first)) return {first, false};
  if (HasRoom(second)) return {second, false};
  if (CreationNanos(first) > CreationNanos(second)) return {first, true};
  return {second, true};
}

GameLog& GameLog::Instance() {
  // The initialiser of the static runs once even when threads race here, and the object is never
  // deleted, so it outlasts the destruction of other statics.
  static GameLog* made = [] {
    inst = new GameLog(engine::Application::persistentDataPath());
    return inst;
  }();
  return *made;
}

GameLog::GameLog(const std::string& folder) {
  if (folder.empty()) {
    engine::Log::Error("GameLog: no persistent data folder, logging to the engine log");
    return;
  }
  const Choice choice = ChooseFile(folder);
  sw = std::fopen(choice.path.c_str(), choice.truncate ? "w" : "a");
  if (sw == nullptr) {
    engine::Log::Error("GameLog: cannot open " + choice.path + ": " + std::strerror(errno) +
                       ", logging to the engine log");
    return;
  }
  m_path = choice.path;
}

GameLog::~GameLog() {
  if (sw != nullptr) std::fclose(sw);
}

void GameLog::Log(std::string_view s) { WriteLine("DEBUG", s); }

void GameLog::LogError(std::string_view s) { WriteLine("ERROR", s); }

void GameLog::WriteLine(std::string_view tag, std::string_view s) {
  std::string line;
  line.append("[").append(tag).append("] [").append(LocalNow()).append("] ").append(s);
  std::string failed_path;
  {
    // The engine log is never called under this lock: its sinks may log here in turn.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (sw != nullptr) {
      line += '\n';
      // fwrite may only fill the buffer, so a full disk can first show up in fflush; both must
      // succeed for the line to count as written.
      if (std::fwrite(line.data(), 1, line.size(), sw) == line.size() && std::fflush(sw) == 0) return;
      line.pop_back();
      std::fclose(sw);
      sw = nullptr;
      failed_path = std::move(m_path);
      m_path.clear();
    }
  }
  // The path is set only in the call that closed the file, so the failure is reported once; the
  // line itself then goes to the engine log, as do later ones.
  if (!failed_path.empty()) {
    engine::Log::Error("GameLog: cannot write " + failed_path + ", logging to the engine log");
  }
  if (tag == "ERROR") engine::Log::Error(line);
  else engine::Log::Debug(line);
}
