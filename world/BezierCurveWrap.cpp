// Registrations of the curve classes.
#include "world/BezierCurveWrap.h"

#include "world/BezierCurve.h"
#include "world/BezierWalker.h"

// "Start" is bound to an empty function, so a script may call it without effect.
void BezierCurveWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Class<BezierCurve, engine::Behaviour>("BezierCurve")
      .Func("Reset", &BezierCurve::Reset)
      .Func("Start", [](BezierCurve&) {})
      .Func("GetPoint", &BezierCurve::GetPoint)
      .Func("GetVelocity", &BezierCurve::GetVelocity)
      .Func("GetDirection", &BezierCurve::GetDirection)
      .Var("points", &BezierCurve::points)
      .End();
}

void BezierWalkerWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  // The walkMode field crosses to Lua as a plain int, cast both ways. Progress and direction are
  // not bound; scripts restart a walk through ResetToBegining, which zeroes the progress, enables
  // the component and takes one step at once, so the object moves before the next Update.
  m.Class<BezierWalker, engine::Behaviour>("BezierWalker")
      .Func("ResetToBegining", &BezierWalker::ResetToBegining)
      .Var("walkMode", [](BezierWalker& w) { return static_cast<int>(w.walkMode); },
           [](BezierWalker& w, int v) { w.walkMode = static_cast<BeizerWalkerMode>(v); })
      .Var("speedCurve", &BezierWalker::speedCurve)
      .Var("duration", &BezierWalker::duration)
      .Var("lookForward", &BezierWalker::lookForward)
      .Var("worldSpace", &BezierWalker::worldSpace)
      .Var("onBezierWalkerFini", &BezierWalker::onBezierWalkerFini)
      .End();
}
