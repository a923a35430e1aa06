// The scripts' library AppsflyerLog.
#include "services/AppsflyerLogWrap.h"

#include "services/AppsflyerLog.h"

// Binds the static functions of AppsflyerLog to a script library under the same names, with no
// logic in between.
void AppsflyerLogWrap::Register(const engine::lua::ModuleBuilder& module) {
  // The builder passed in is const, so the chain starts from a copy.
  engine::lua::ModuleBuilder m = module;
  m.Library("AppsflyerLog")
      .Func("LogCompleteLogin", &AppsflyerLog::LogCompleteLogin)
      .Func("LogCompleteRegistration", &AppsflyerLog::LogCompleteRegistration)
      .Func("LogCompleteTutorial", &AppsflyerLog::LogCompleteTutorial)
      .Func("LogRevenue", &AppsflyerLog::LogRevenue)
      .Func("LogCommonDefEvent", &AppsflyerLog::LogCommonDefEvent)
      .End();
}
