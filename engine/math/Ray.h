// A ray: an origin and a unit direction.
//
//   engine::Ray r({0, 0, -10}, {0, 0, 2});
//   r.direction;        // (0, 0, 1)
//   r.GetPoint(5);      // (0, 0, -5)
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
