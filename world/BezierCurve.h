// A cubic Bezier curve of four control points in its object's local space.
//
//   auto* c = go->AddComponent<BezierCurve>();   // (1,0,0) (2,0,0) (3,0,0) (4,0,0)
//   c->GetPoint(0.5f);                           // (2.5, 0, 0)
//   c->GetVelocity(0.3f);                        // (3, 0, 0)
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class BezierCurve : public engine::Behaviour {
 public:
  BezierCurve() { Reset(); }

  // The first four are the curve; with fewer, the last one given (or the origin) stands in
  // for the missing ones, so short scene data gives a curve rather than a fault.
  std::vector<engine::Vector3> points;

  engine::Vector3 GetPoint(float t) const;
  engine::Vector3 GetVelocity(float t) const;
  engine::Vector3 GetDirection(float t) const { return GetVelocity(t).normalized(); }
  void Reset();

  static void RegisterComponentType();

 private:
  void Controls(engine::Vector3 (&out)[4]) const;
};
