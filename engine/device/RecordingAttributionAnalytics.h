// An attribution-analytics service for tests: remembers every call, logs nothing.
//
//   auto sdk = std::make_shared<engine::RecordingAttributionAnalytics>();
//   engine::AttributionAnalytics::SetCurrent(sdk);
//   engine::AttributionAnalytics::current().TrackEvent("af_revenue", {{"af_revenue", "4.99"}});
//   sdk->events()[0].name;     // "af_revenue"
//   sdk->events()[0].values;   // {{"af_revenue", "4.99"}}
#pragma once

#include <string>
#include <vector>

#include "engine/device/AttributionAnalytics.h"

namespace engine {

class RecordingAttributionAnalytics : public AttributionAnalytics {
 public:
  struct Event {
    std::string name;
    EventValues values;
    bool operator==(const Event& other) const = default;
  };

  void SetDevKey(const std::string& dev_key) override { m_dev_key = dev_key; }
  void SetAppId(const std::string& app_id) override { m_app_id = app_id; }
  void Start(const std::string& dev_key) override { m_start_keys.push_back(dev_key); }
  void TrackEvent(const std::string& name, const EventValues& values) override {
    m_events.push_back({name, values});
  }
  void SetCustomerUserId(const std::string& user_id) override { m_customer_user_id = user_id; }

  // The last key and id set.
  const std::string& devKey() const { return m_dev_key; }
  const std::string& appId() const { return m_app_id; }
  const std::string& customerUserId() const { return m_customer_user_id; }
  // The key of each Start, in order.
  const std::vector<std::string>& startKeys() const { return m_start_keys; }
  const std::vector<Event>& events() const { return m_events; }

 private:
  std::string m_dev_key;
  std::string m_app_id;
  std::string m_customer_user_id;
  std::vector<std::string> m_start_keys;
  std::vector<Event> m_events;
};

}  // namespace engine
