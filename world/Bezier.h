// The quadratic and cubic Bezier formulas.
//
//   Bezier::GetPoint(p0, p1, p2, p3, 0.5f);              // the cubic curve's middle
//   Bezier::GetFirstDerivative(p0, p1, p2, 2.0f);         // quadratic: t is not clamped
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

struct Bezier {
  using V = engine::Vector3;

  static V GetPoint(V p0, V p1, V p2, float t) {
    t = engine::Mathf::Clamp01(t);
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
  }
  static V GetPoint(V p0, V p1, V p2, V p3, float t) {
    t = engine::Mathf::Clamp01(t);
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
  }
  // The quadratic form takes t as given, the cubic one clamps it: both as the curves'
  // users have always had them.
  static V GetFirstDerivative(V p0, V p1, V p2, float t) {
    return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
  }
  static V GetFirstDerivative(V p0, V p1, V p2, V p3, float t) {
    t = engine::Mathf::Clamp01(t);
    const float u = 1 - t;
    return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
  }
};
