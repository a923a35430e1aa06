/*
 * Sends each entry to standard error, if its level and the mute count allow, and then to the
 * installed sinks in order of id. One lock guards the sinks and settings and stays held while
 * sinks run, so entries from different threads do not interleave. A capture is a sink that stores
 * entries under its own mutex and mutes standard error while it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {

namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int next_id = 1;
  LogLevel stderr_level = LogLevel::Debug;
  int stderr_muted = 0;  // captures nest
  // The network threads log too. Recursive: a sink may log or remove itself.
  std::recursive_mutex mutex;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  LogState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  // The context's name is copied, so a stored entry stays readable after the object is gone.
  LogEntry entry{level, std::string(text), context ? context->name() : std::string()};
  if (state.stderr_muted == 0 && level >= state.stderr_level) {
    if (entry.context.empty()) {
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    } else {
      std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.text.c_str(),
                   entry.context.c_str());
    }
  }
  // A sink may remove itself; iterate over a snapshot of the ids.
  std::vector<int> ids;
  ids.reserve(state.sinks.size());
  for (const auto& [id, sink] : state.sinks) ids.push_back(id);
  for (int id : ids) {
    // Looking the id up again skips a sink that an earlier one removed; a sink added meanwhile
    // first sees the next entry.
    auto it = state.sinks.find(id);
    if (it != state.sinks.end()) it->second(entry);
  }
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  const int id = state.next_id++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().sinks.erase(id);
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().stderr_level = level;
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  // A count rather than a flag: with two nested captures it is 2, and closing the inner one leaves
  // 1, still muted. Surplus enables stop at 0.
  State().stderr_muted += enabled ? -1 : 1;
  if (State().stderr_muted < 0) State().stderr_muted = 0;
}

// The sink can be called from another thread as soon as it is added, so m_sink_id must stay
// declared after m_mutex and m_entries, which are then already built.
ScopedLogCapture::ScopedLogCapture()
    : m_sink_id(Log::AddSink([this](const LogEntry& e) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(e);
      })) {
  Log::SetStderrEnabled(false);
}

ScopedLogCapture::~ScopedLogCapture() {
  // Removed before the members go, because the sink holds this. RemoveSink waits for the log's
  // lock, so a Write running on another thread finishes first.
  Log::RemoveSink(m_sink_id);
  Log::SetStderrEnabled(true);
}

std::vector<LogEntry> ScopedLogCapture::entries() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_entries;
}

void ScopedLogCapture::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.clear();
}

std::vector<std::string> ScopedLogCapture::Lines(LogLevel level) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> lines;
  for (const LogEntry& e : m_entries)
    if (e.level == level) lines.push_back(e.text);
  return lines;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const LogEntry& e : m_entries)
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
