// Attribution events by name, with their values.
#include "services/AppsflyerLog.h"

#include "engine/device/AttributionAnalytics.h"

namespace {

// Each logging function ends in Track, which asks for the current SDK on every call, so a replaced
// SDK gets the next event.
void Track(const std::string& name, const engine::AttributionAnalytics::EventValues& values = {}) {
  engine::AttributionAnalytics::current().TrackEvent(name, values);
}

}  // namespace

void AppsflyerLog::LogCompleteLogin() { Track("af_login"); }

void AppsflyerLog::LogCompleteRegistration() { Track("af_complete_registration"); }

void AppsflyerLog::LogCompleteTutorial() { Track("af_tutorial_completion"); }

void AppsflyerLog::LogRevenue(const std::string& price) {
  Track("af_revenue", {{"af_revenue", price}, {"af_currency", "USD"}});
}

// The caller's name is sent as it is, with no values and no check against the names above.
void AppsflyerLog::LogCommonDefEvent(const std::string& evnetName) { Track(evnetName); }
