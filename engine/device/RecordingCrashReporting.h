// A crash-reporting service for tests: remembers every call, logs nothing.
//
//   auto crash = std::make_shared<engine::RecordingCrashReporting>();
//   engine::CrashReporting::SetCurrent(crash);
//   engine::CrashReporting::current().Init(app_id);
//   crash->appId();          // app_id
//   crash->initialized();    // true (an empty id leaves it false)
#pragma once

#include <string>
#include <vector>

#include "engine/device/CrashReporting.h"

namespace engine {

// Stands in for a crash-reporting service by storing what it is given in plain members that the
// test reads back. Setters keep only the latest value, while log lines pile up in order. No call
// depends on another: AddLog and SetUserId record even before Init.
class RecordingCrashReporting : public CrashReporting {
 public:
  struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line& other) const = default;
  };

  void Init(const std::string& app_id) override {
    m_app_id = app_id;
    // Follows the latest call, so Init with an empty id after a valid one turns this back to
    // false.
    m_initialized = !app_id.empty();
  }
  // Only sets a flag that nothing here clears; no handler is installed.
  void EnableExceptionHandler() override { m_exception_handler = true; }
  std::string pluginVersion() const override { return "recording"; }
  bool initialized() const override { return m_initialized; }
  void SetUserId(const std::string& user_id) override { m_user_id = user_id; }
  // Lines of every level are kept, without filtering.
  void AddLog(LogLevel level, const std::string& text) override { m_lines.push_back({level, text}); }

  const std::string& appId() const { return m_app_id; }
  bool exceptionHandlerEnabled() const { return m_exception_handler; }
  const std::string& userId() const { return m_user_id; }
  const std::vector<Line>& lines() const { return m_lines; }

 private:
  std::string m_app_id;
  bool m_initialized = false;
  bool m_exception_handler = false;
  std::string m_user_id;
  std::vector<Line> m_lines;
};

}  // namespace engine
