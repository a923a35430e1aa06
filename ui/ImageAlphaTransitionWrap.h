// The scripts' class ImageAlphaTransition, in the global module.
//
//   ImageAlphaTransitionWrap::Register(engine::lua::Module(L));
//   lua: cut:SetAlphaTransition(0.3, 0.1, Vector2(0.5, 0.5)); local m = cut._Material
#pragma once

#include "engine/lua/Lua.h"

class ImageAlphaTransitionWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
