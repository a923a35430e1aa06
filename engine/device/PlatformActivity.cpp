// The process-wide current activity.
#include "engine/device/PlatformActivity.h"

#include <utility>

#include "engine/device/DesktopActivity.h"

namespace engine {

namespace {

// Shared so SetCurrent can hand the old activity back to whoever swaps in a new one.
std::shared_ptr<PlatformActivity>& Slot() {
  static std::shared_ptr<PlatformActivity> slot = std::make_shared<DesktopActivity>();
  return slot;
}

}  // namespace

PlatformActivity& PlatformActivity::current() { return *Slot(); }

std::shared_ptr<PlatformActivity> PlatformActivity::SetCurrent(std::shared_ptr<PlatformActivity> activity) {
  if (!activity) activity = std::make_shared<DesktopActivity>();
  return std::exchange(Slot(), std::move(activity));
}

std::string DescribeActivityCall(std::string_view method, const PlatformActivity::Args& args) {
  std::string out(method);
  out += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += args[i].ToString();
  }
  out += ')';
  return out;
}

}  // namespace engine
