// The desktop activity: configured getters and logged calls.
#include "engine/device/DesktopActivity.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Answers getters from a map of configured values and turns every other call into a debug line,
// keeping no record of the calls. Setting a getter again replaces its earlier value.
void DesktopActivity::SetGetter(std::string method, std::string value) {
  m_getters.insert_or_assign(std::move(method), std::move(value));
}

void DesktopActivity::CallMethod(std::string_view method, const Args& args) {
  Log::Debug("activity call " + DescribeActivityCall(method, args));
}

std::optional<std::string> DesktopActivity::CallGetterMethod(std::string_view method) {
  Log::Debug("activity getter " + std::string(method));
  // The map's std::less<> comparator allows a lookup by string_view without building a
  // std::string.
  const auto it = m_getters.find(method);
  // An unconfigured getter gives an empty string, not nullopt, so the returned optional always
  // holds a value.
  return it == m_getters.end() ? std::string() : it->second;
}

void DesktopActivity::CallStaticMethod(std::string_view class_name, std::string_view method,
                                       const Args& args) {
  Log::Debug("activity static call " + std::string(class_name) + "." + DescribeActivityCall(method, args));
}

}  // namespace engine
