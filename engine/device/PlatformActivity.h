// The platform's application activity: the seam through which the client calls the
// platform's login, payment, store, analytics and device-fact methods by name.
//
//   engine::PlatformActivity& activity = engine::PlatformActivity::current();
//   activity.Call("RadazSDKLogin");                                   // no arguments
//   activity.Call("RadazSDKPay", {goods_id, role_id, order_info});    // three texts
//   activity.Call("facebookLogPurchase", {user_id, goods_id, 4.99});  // text, text, double
//   activity.Call("SetMoviePlayStatusTrue", {3.0f, 60.0f});           // two floats
//   activity.CallGetter("getPackageName");       // its text, or nullopt when it returns nothing
//   activity.CallStatic("com.example.RadazBdcLog", "flush");
//
//   auto scripted = std::make_shared<engine::ScriptedActivity>();
//   auto previous = engine::PlatformActivity::SetCurrent(scripted);  // in a test
//   ...
//   engine::PlatformActivity::SetCurrent(previous);
//
// Every call may throw PlatformException (a missing method or class, a failure inside the
// activity); callers decide what to log. Results come back later as native messages
// (NativeMessages), never from these calls. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/ActivityArg.h"
#include "engine/device/PlatformException.h"

namespace engine {

class PlatformActivity {
 public:
  using Args = std::vector<ActivityArg>;

  PlatformActivity() = default;
  PlatformActivity(const PlatformActivity&) = delete;
  PlatformActivity& operator=(const PlatformActivity&) = delete;
  virtual ~PlatformActivity() = default;

  // An instance method of the activity, with the arguments in order.
  void Call(std::string_view method, const Args& args = {}) { CallMethod(method, args); }
  // A getter without arguments: the text form of what it returns, nullopt for nothing.
  std::optional<std::string> CallGetter(std::string_view method) { return CallGetterMethod(method); }
  // A static method of a class of the application, named in full.
  void CallStatic(std::string_view class_name, std::string_view method, const Args& args = {}) {
    CallStaticMethod(class_name, method, args);
  }

  // The activity in use: a DesktopActivity with no getters until one is set.
  static PlatformActivity& current();
  // Puts activity in use (nullptr: back to the desktop default) and returns the old one.
  static std::shared_ptr<PlatformActivity> SetCurrent(std::shared_ptr<PlatformActivity> activity);

 protected:
  virtual void CallMethod(std::string_view method, const Args& args) = 0;
  virtual std::optional<std::string> CallGetterMethod(std::string_view method) = 0;
  virtual void CallStaticMethod(std::string_view class_name, std::string_view method,
                                const Args& args) = 0;
};

// "name(arg, arg)" for logs and messages.
std::string DescribeActivityCall(std::string_view method, const PlatformActivity::Args& args);

}  // namespace engine
