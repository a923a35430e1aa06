// An activity for tests: records every call, answers getters from a table, fails on demand.
//
//   auto activity = std::make_shared<engine::ScriptedActivity>();
//   activity->SetGetter("getDeviceType", "Pixel 9");
//   activity->SetGetter("getSerial", std::nullopt);          // the getter returns nothing
//   activity->ThrowOn("radazBdcRoleLogin", engine::PlatformException("boom", "at x", "Activity"));
//   activity->OnCall("RadazSDKLogin", [](const engine::ActivityCall&) {
//     engine::NativeMessages::Post("SdkObject", "onLoginCancel");   // the platform answers
//   });
//   engine::PlatformActivity::SetCurrent(activity);
//   ...
//   activity->calls()[0].method;   // "RadazSDKLogin"
//
// A getter missing from the table throws, as a platform without that method would. Calls
// are recorded before anything is thrown.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/PlatformActivity.h"

namespace engine {

struct ActivityCall {
  enum class Kind { Method, Getter, Static };

  Kind kind = Kind::Method;
  std::string class_name;  // Static calls only
  std::string method;
  PlatformActivity::Args args;

  bool operator==(const ActivityCall& other) const = default;
};

class ScriptedActivity : public PlatformActivity {
 public:
  using Handler = std::function<void(const ActivityCall&)>;

  // The getter's answer; nullopt makes it return nothing.
  void SetGetter(std::string method, std::optional<std::string> value);
  // Every later call of that method name (of any kind) throws a copy of error.
  void ThrowOn(std::string method, PlatformException error);
  void StopThrowing(std::string_view method);
  // Runs after the call is recorded (and unless it throws by ThrowOn); a handler may throw.
  void OnCall(std::string method, Handler handler);

  const std::vector<ActivityCall>& calls() const { return m_calls; }
  // The calls of one method name, in order.
  std::vector<ActivityCall> CallsOf(std::string_view method) const;
  void ClearCalls() { m_calls.clear(); }

 protected:
  void CallMethod(std::string_view method, const Args& args) override;
  std::optional<std::string> CallGetterMethod(std::string_view method) override;
  void CallStaticMethod(std::string_view class_name, std::string_view method, const Args& args) override;

 private:
  void Record(ActivityCall call);

  std::map<std::string, std::optional<std::string>, std::less<>> m_getters;
  std::map<std::string, PlatformException, std::less<>> m_failures;
  std::map<std::string, Handler, std::less<>> m_handlers;
  std::vector<ActivityCall> m_calls;
};

// Lets test frameworks print recorded calls.
std::ostream& operator<<(std::ostream& out, const ActivityCall& call);

}  // namespace engine
