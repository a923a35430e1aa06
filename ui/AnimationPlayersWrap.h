// The scripts' view of the animation players: OverrideCrossFade and PlayAnimator in the
// global module.
//
//   OverrideCrossFadeWrap::Register(global);   // lua: fade:Play("run") / fade:Play("run", 0.5)
//   PlayAnimatorWrap::Register(global);        // lua: player:Play("attack", 0.8, 0.2)
#pragma once

#include "engine/lua/Lua.h"

struct OverrideCrossFadeWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};

struct PlayAnimatorWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
