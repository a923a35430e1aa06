// Ray and point queries against the box colliders of the active objects.
//
//   engine::RaycastHit hit;
//   engine::Physics::Raycast(ray, 100, engine::Physics::kAllLayers, hit);  // the nearest box
//   engine::Physics::RaycastAll(ray, 100);                                 // all, nearest first
//   engine::Physics2D::OverlapPoint({1, 2});                               // a flat box there
//
// Boxes are oriented: a ray is tested in each box's own space (position, rotation and scale of
// its object), and distances are along the world ray. A collider counts while it is enabled on
// an active object whose layer is in the mask.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BoxCollider;
class BoxCollider2D;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point;
  float distance = 0;
};

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;
};

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
};

class Physics2D {
 public:
  // The first flat box (in creation order) holding the point, or nullptr.
  static BoxCollider2D* OverlapPoint(Vector2 point, int layerMask = Physics::kAllLayers);
  // The nearest flat box the ray from origin along direction meets within distance.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Physics::kInfinity,
                              int layerMask = Physics::kAllLayers);
};

}  // namespace engine
