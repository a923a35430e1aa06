// The scripts' view of the curves: BezierCurve and BezierWalker, both component classes
// ("__eq" and "__tostring" come with them).
//
//   BezierCurveWrap::Register(global);    // class "BezierCurve"
//   BezierWalkerWrap::Register(global);   // class "BezierWalker"
#pragma once

#include "engine/lua/Lua.h"

struct BezierCurveWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BezierWalkerWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
