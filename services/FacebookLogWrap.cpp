// The scripts' library FacebookLog.
#include "services/FacebookLogWrap.h"

#include "services/FacebookLog.h"

void FacebookLogWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("FacebookLog")
      .Func("LogCompleteLogin", &FacebookLog::LogCompleteLogin)
      .Func("LogCompleteRegistration", &FacebookLog::LogCompleteRegistration)
      .Func("LogCompleteTutorial", &FacebookLog::LogCompleteTutorial)
      .Func("LogCompletePurchase", &FacebookLog::LogCompletePurchase)
      .End();
}
