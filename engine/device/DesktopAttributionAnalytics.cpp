// The desktop attribution-analytics service.
#include "engine/device/DesktopAttributionAnalytics.h"

#include "engine/core/Log.h"

namespace engine {

// Stands in for the SDK by writing a debug line for each call, and for keys and ids says only
// whether a value was given. Start() alone changes state; the other calls work the same before and
// after it.
void DesktopAttributionAnalytics::SetDevKey(const std::string& dev_key) {
  Log::Debug(dev_key.empty() ? "attribution analytics: empty developer key"
                             : "attribution analytics: developer key set");
}

void DesktopAttributionAnalytics::SetAppId(const std::string& app_id) {
  Log::Debug(app_id.empty() ? "attribution analytics: empty app id" : "attribution analytics: app id set");
}

// An empty key returns before the flag is touched, so it does not stop a service that has already
// started.
void DesktopAttributionAnalytics::Start(const std::string& dev_key) {
  if (dev_key.empty()) {
    Log::Warning("attribution analytics not started: no developer key is configured");
    return;
  }
  m_started = true;
  Log::Debug("attribution analytics started");
}

// Pairs are joined in key order: a=1 and b=2 give "{a=1, b=2}", and an empty map gives "{}". Names
// and values are written out in full.
void DesktopAttributionAnalytics::TrackEvent(const std::string& name, const EventValues& values) {
  std::string line = "attribution event " + name + " {";
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!first) line += ", ";
    first = false;
    line += key + "=" + value;
  }
  line += "}";
  Log::Debug(line);
}

void DesktopAttributionAnalytics::SetCustomerUserId(const std::string& user_id) {
  Log::Debug(user_id.empty() ? "attribution analytics: customer user id cleared"
                             : "attribution analytics: customer user id set");
}

}  // namespace engine
