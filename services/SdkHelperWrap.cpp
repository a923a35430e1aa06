// The scripts' library SdkHelper.
#include "services/SdkHelperWrap.h"

#include "services/SdkHelper.h"

void SdkHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  // The quoted names are what scripts call, so renaming a C++ method is harmless to them but
  // changing a string here is not.
  m.Library("SdkHelper")
      .Func("sdkLogin", &SdkHelper::sdkLogin)
      .Func("GetAccesToken", &SdkHelper::GetAccesToken)
      .Func("GetUid", &SdkHelper::GetUid)
      .Func("Pay", &SdkHelper::Pay)
      .End();
}
