// The process-wide attribution-analytics service.
#include "engine/device/AttributionAnalytics.h"

#include <utility>

#include "engine/device/DesktopAttributionAnalytics.h"

namespace engine {

namespace {

// Holds the service in a function-local static, built as the desktop default on first use;
// current() dereferences it and SetCurrent() swaps it.
std::shared_ptr<AttributionAnalytics>& Slot() {
  static std::shared_ptr<AttributionAnalytics> slot = std::make_shared<DesktopAttributionAnalytics>();
  return slot;
}

}  // namespace

AttributionAnalytics& AttributionAnalytics::current() { return *Slot(); }

std::shared_ptr<AttributionAnalytics> AttributionAnalytics::SetCurrent(std::shared_ptr<AttributionAnalytics> sdk) {
  // Replacing null here keeps the slot filled, which current() relies on when it dereferences
  // without a check.
  if (!sdk) sdk = std::make_shared<DesktopAttributionAnalytics>();
  return std::exchange(Slot(), std::move(sdk));
}

}  // namespace engine
