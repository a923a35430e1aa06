// The process-wide crash-reporting service.
#include "engine/device/CrashReporting.h"

#include <utility>

#include "engine/device/DesktopCrashReporting.h"

namespace engine {

namespace {

// Holds the service in a function-local static, created as the desktop default on first use, read
// through current() and replaced by SetCurrent().
std::shared_ptr<CrashReporting>& Slot() {
  static std::shared_ptr<CrashReporting> slot = std::make_shared<DesktopCrashReporting>();
  return slot;
}

}  // namespace

CrashReporting& CrashReporting::current() { return *Slot(); }

std::shared_ptr<CrashReporting> CrashReporting::SetCurrent(std::shared_ptr<CrashReporting> sdk) {
  // The slot must not become null, because current() dereferences it unchecked.
  if (!sdk) sdk = std::make_shared<DesktopCrashReporting>();
  return std::exchange(Slot(), std::move(sdk));
}

}  // namespace engine
