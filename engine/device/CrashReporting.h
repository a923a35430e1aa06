// The crash-reporting service: the seam to the SDK that collects crashes and uncaught
// exceptions with the user id and recent log lines.
//
//   engine::CrashReporting& crash = engine::CrashReporting::current();
//   crash.Init(settings.crash_app_id);          // a setting, never a literal in the source
//   crash.EnableExceptionHandler();
//   engine::Log::Debug(crash.pluginVersion());  // the SDK's plug-in version text
//   crash.initialized();                        // true
//   crash.SetUserId(uid);
//   crash.AddLog(engine::LogLevel::Error, "login failed");
//
// Implementations never log the application id. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

class CrashReporting {
 public:
  CrashReporting() = default;
  CrashReporting(const CrashReporting&) = delete;
  CrashReporting& operator=(const CrashReporting&) = delete;
  virtual ~CrashReporting() = default;

  virtual void Init(const std::string& app_id) = 0;
  // Reports exceptions that nothing caught.
  virtual void EnableExceptionHandler() = 0;
  virtual std::string pluginVersion() const = 0;
  virtual bool initialized() const = 0;
  virtual void SetUserId(const std::string& user_id) = 0;
  // A line kept with the next report.
  virtual void AddLog(LogLevel level, const std::string& text) = 0;

  // The service in use: a DesktopCrashReporting until one is set.
  static CrashReporting& current();
  // Puts sdk in use (nullptr: back to the desktop default) and returns the old one.
  static std::shared_ptr<CrashReporting> SetCurrent(std::shared_ptr<CrashReporting> sdk);
};

}  // namespace engine
