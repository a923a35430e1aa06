// The scripts' class AzureApi, in the global module.
//
//   AzureApiWrap::Register(engine::lua::Module(L));
//   lua: AzureApi.TranslateText("bonjour", "en", function(text, lang) end)
#pragma once

#include "engine/lua/Lua.h"

class AzureApiWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
