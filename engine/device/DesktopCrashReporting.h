// The crash-reporting service of a desktop run: no SDK, each call is a debug line.
//
//   engine::DesktopCrashReporting crash;
//   crash.Init(app_id);           // "crash reporting initialised" (no id)
//   crash.initialized();          // true
//   crash.pluginVersion();        // kPluginVersion
//
// The application id and the user id are never written to the log.
#pragma once

#include <string>

#include "engine/device/CrashReporting.h"

namespace engine {

class DesktopCrashReporting : public CrashReporting {
 public:
  static constexpr const char* kPluginVersion = "desktop 1.0";

  // An empty id is refused with a warning; the service stays uninitialised.
  void Init(const std::string& app_id) override;
  void EnableExceptionHandler() override;
  std::string pluginVersion() const override { return kPluginVersion; }
  bool initialized() const override { return m_initialized; }
  void SetUserId(const std::string& user_id) override;
  void AddLog(LogLevel level, const std::string& text) override;

 private:
  bool m_initialized = false;
};

}  // namespace engine
