// A plane: a unit normal and the signed distance of the origin from it, with a ray cast.
//
//   engine::Plane ground(engine::Vector3::up, engine::Vector3::zero);
//   float d = 0;
//   ground.Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}), d);   // true, d == 10
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(Vector3 in_normal, Vector3 point)
      : normal(in_normal.normalized()), distance(-Vector3::Dot(normal, point)) {}
  Plane(Vector3 in_normal, float d) : normal(in_normal.normalized()), distance(d) {}

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }

  // True when the ray meets the plane in front of its origin; enter is the distance along
  // the ray (negative when the meeting is behind, 0 when the ray runs parallel).
  bool Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    float from = -Vector3::Dot(ray.origin, normal) - distance;
    if (along > -1e-6f && along < 1e-6f) {
      enter = 0;
      return false;
    }
    enter = from / along;
    return enter > 0;
  }
};

}  // namespace engine
