// The engine log: one place every layer writes to, with sinks tests can install.
//
//   engine::Log::Error("assets manager init fail " + text);
//   engine::ScopedLogCapture capture;          // in a test
//   ...
//   EXPECT_EQ(capture.Lines(engine::LogLevel::Error), (std::vector<std::string>{"..."}));
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
  LogLevel level;
  std::string text;
  std::string context;  // the context object's name, or empty
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);
  static void Debug(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Debug, text, context);
  }
  static void Info(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Info, text, context);
  }
  static void Warning(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Warning, text, context);
  }
  static void Error(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Error, text, context);
  }

  // Sinks receive every entry; the returned id removes the sink again.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Lines below this level are not written to standard error (sinks still get them).
  static void SetStderrLevel(LogLevel level);
  // Standard error on or off (tests switch it off while capturing).
  static void SetStderrEnabled(bool enabled);
};

// Collects entries for its lifetime; standard error stays quiet meanwhile.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  // Reads are safe while other threads still log: each returns a snapshot.
  std::vector<LogEntry> entries() const;
  std::vector<std::string> Lines(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<LogEntry> m_entries;
  int m_sink_id;
};

}  // namespace engine
