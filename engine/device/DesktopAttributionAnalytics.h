// The attribution-analytics service of a desktop run: no SDK, each call is a debug line.
//
//   engine::DesktopAttributionAnalytics sdk;
//   sdk.Start(dev_key);                     // "attribution analytics started" (no key)
//   sdk.TrackEvent("af_login", {});         // "attribution event af_login {}"
//   sdk.started();                          // true
//
// Keys and identifiers are never written to the log, only whether they were given.
#pragma once

#include <string>

#include "engine/device/AttributionAnalytics.h"

namespace engine {

class DesktopAttributionAnalytics : public AttributionAnalytics {
 public:
  void SetDevKey(const std::string& dev_key) override;
  void SetAppId(const std::string& app_id) override;
  // An empty key is refused with a warning; the service stays stopped.
  void Start(const std::string& dev_key) override;
  void TrackEvent(const std::string& name, const EventValues& values) override;
  void SetCustomerUserId(const std::string& user_id) override;

  bool started() const { return m_started; }

 private:
  bool m_started = false;
};

}  // namespace engine
