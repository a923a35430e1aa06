// The curve component over the cubic formulas.
#include "world/BezierCurve.h"

#include "engine/core/ComponentType.h"
#include "world/Bezier.h"

using engine::Vector3;

void BezierCurve::Reset() { points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}; }

// Extra points are ignored and missing ones repeat the last: points a and b give a, b, b, b.
void BezierCurve::Controls(Vector3 (&out)[4]) const {
  Vector3 last;
  for (size_t i = 0; i < 4; ++i) {
    if (i < points.size()) last = points[i];
    out[i] = last;
  }
}

Vector3 BezierCurve::GetPoint(float t) const {
  Vector3 p[4];
  Controls(p);
  return Bezier::GetPoint(p[0], p[1], p[2], p[3], t);
}

// The result is in local space. The cubic derivative clamps t, so t = 2 gives the end velocity, 3
// * (p3 - p2). With a single point all controls coincide and the velocity is zero.
Vector3 BezierCurve::GetVelocity(float t) const {
  Vector3 p[4];
  Controls(p);
  return Bezier::GetFirstDerivative(p[0], p[1], p[2], p[3], t);
}

void BezierCurve::RegisterComponentType() {
  engine::ComponentType::Register<BezierCurve>("BezierCurve")
      .Field("points", &BezierCurve::points)
      .Method("Reset", &BezierCurve::Reset);
}
