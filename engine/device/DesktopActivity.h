// The activity of a desktop run: no platform behind it, getters answer from configuration.
//
//   engine::DesktopActivity activity(engine::DesktopActivity::Getters{{"getPackageName", "com.example.game"}});
//   activity.CallGetter("getPackageName");   // "com.example.game"
//   activity.CallGetter("getImei");          // "" (not configured)
//   activity.Call("RadazSDKLogin");          // a debug line, nothing else
//
// Nothing here throws: there is no platform to fail.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/PlatformActivity.h"

namespace engine {

class DesktopActivity : public PlatformActivity {
 public:
  using Getters = std::map<std::string, std::string, std::less<>>;

  explicit DesktopActivity(Getters getters = {}) : m_getters(std::move(getters)) {}

  // What the getter answers from now on.
  void SetGetter(std::string method, std::string value);

 protected:
  void CallMethod(std::string_view method, const Args& args) override;
  std::optional<std::string> CallGetterMethod(std::string_view method) override;
  void CallStaticMethod(std::string_view class_name, std::string_view method, const Args& args) override;

 private:
  Getters m_getters;
};

}  // namespace engine
