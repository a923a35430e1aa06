// The scripts' class AzureApi.
#include "services/AzureApiWrap.h"

#include <string>

#include "services/AzureApi.h"

namespace {

// The function may be left out: the reply then goes to "BizChat.TranslateText".
void TranslateTextToBizChat(const std::string& src, const std::string& toLang) {
  AzureApi::TranslateText(src, toLang, {});
}

}  // namespace

void AzureApiWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Class<AzureApi>("AzureApi")
      .New()
      .Func("TranslateText", engine::lua::Overload(&AzureApi::TranslateText, &TranslateTextToBizChat))
      .End();
}
