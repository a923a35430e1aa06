// The attribution-analytics service: the seam to the SDK that records installs and app
// events for marketing attribution.
//
//   engine::AttributionAnalytics& sdk = engine::AttributionAnalytics::current();
//   sdk.SetDevKey(settings.dev_key);           // keys come from configuration, never the source
//   sdk.SetAppId(package_name);
//   sdk.Start(settings.dev_key);
//   sdk.TrackEvent("af_revenue", {{"af_revenue", "4.99"}, {"af_currency", "USD"}});
//
// The SDK reports nothing back. Implementations never log a key. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class AttributionAnalytics {
 public:
  using EventValues = std::map<std::string, std::string>;

  AttributionAnalytics() = default;
  AttributionAnalytics(const AttributionAnalytics&) = delete;
  AttributionAnalytics& operator=(const AttributionAnalytics&) = delete;
  virtual ~AttributionAnalytics() = default;

  virtual void SetDevKey(const std::string& dev_key) = 0;
  virtual void SetAppId(const std::string& app_id) = 0;
  // Starts the service; events tracked before this are the SDK's business.
  virtual void Start(const std::string& dev_key) = 0;
  virtual void TrackEvent(const std::string& name, const EventValues& values) = 0;
  virtual void SetCustomerUserId(const std::string& user_id) = 0;

  // The service in use: a DesktopAttributionAnalytics until one is set.
  static AttributionAnalytics& current();
  // Puts sdk in use (nullptr: back to the desktop default) and returns the old one.
  static std::shared_ptr<AttributionAnalytics> SetCurrent(std::shared_ptr<AttributionAnalytics> sdk);
};

}  // namespace engine
