// The scripts' view of CreateRenderTexture, in the global module.
//
//   CreateRenderTextureWrap::Register(global);   // lua: crt:LoadRenderTexture(512, 256); crt.rawImage
#pragma once

#include "engine/lua/Lua.h"

struct CreateRenderTextureWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
