// The desktop crash-reporting service.
#include "engine/device/DesktopCrashReporting.h"

namespace engine {

// Replaces the SDK with debug lines and one flag, which Init() sets when the id is not empty. The
// other calls do not check the flag, so they log even before Init().
void DesktopCrashReporting::Init(const std::string& app_id) {
  if (app_id.empty()) {
    Log::Warning("crash reporting not initialised: no application id is configured");
    return;
  }
  m_initialized = true;
  Log::Debug("crash reporting initialised");
}

void DesktopCrashReporting::EnableExceptionHandler() {
  // Nothing to install: a desktop run reports its failures through the engine log.
  Log::Debug("crash reporting: uncaught exception handler on");
}

void DesktopCrashReporting::SetUserId(const std::string& user_id) {
  Log::Debug(user_id.empty() ? "crash reporting: user id cleared" : "crash reporting: user id set");
}

// The names are indexed by the numeric value of LogLevel, so their order must match the enum.
void DesktopCrashReporting::AddLog(LogLevel level, const std::string& text) {
  static constexpr const char* kLevelNames[] = {"debug", "info", "warning", "error"};
  const auto index = static_cast<size_t>(level);
  // A value outside the table prints as "?"; a negative one becomes huge as size_t and fails the
  // same check.
  Log::Debug(std::string("crash reporting log [") + (index < 4 ? kLevelNames[index] : "?") + "] " + text);
}

}  // namespace engine
