// Slab tests of rays against oriented boxes, and the flat boxes' point and ray tests.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

namespace {

// The mask holds one bit per layer: layer 5 needs bit 1 << 5 = 32, and kAllLayers (-1) has every
// bit set. destroyed() is asked separately because a collider leaves all() only when its
// destructor runs.
bool Counts(const Component& c, bool enabled, int mask) {
  const GameObject* go = c.gameObject();
  return enabled && !c.destroyed() && go->activeInHierarchy() && (mask & (1 << go->layer())) != 0;
}

// Entry distance along a ray (origin o, direction d, any length) into the box [lo, hi]; false
// when it misses or the box lies behind.
bool Slab(const float o[3], const float d[3], const float lo[3], const float hi[3], float& t_hit) {
  // [t0, t1] is the part of the ray inside the slabs seen so far. Starting at 0 makes an origin
  // inside the box hit at 0, and a box behind the ray end with t1 < t0.
  float t0 = 0, t1 = INFINITY;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by almost zero; it either runs between
    // them for its whole length or misses.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
    // With a negative direction the ray meets the hi face first.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  t_hit = t0;
  return true;
}

bool HitBox(const BoxCollider& box, const Ray& ray, float max_distance, RaycastHit& hit) {
  const Transform* t = box.transform();
  const Vector3 o = t->InverseTransformPoint(ray.origin);
  // Left unnormalised on purpose: for a unit box at z = 40 scaled by 2, a ray from 0 along z has
  // local origin -20 and direction 0.5, so it enters at 19.5 / 0.5 = 39, the world distance.
  const Vector3 d = t->InverseTransformVector(ray.direction);
  const Vector3 c = box.center(), half = box.size() * 0.5f;
  const float of[3] = {o.x, o.y, o.z}, df[3] = {d.x, d.y, d.z};
  const float lo[3] = {c.x - half.x, c.y - half.y, c.z - half.z}, hi[3] = {c.x + half.x, c.y + half.y, c.z + half.z};
  float t_local = 0;
  if (!Slab(of, df, lo, hi, t_local)) return false;
  // The local parameter is the world one too: the local direction is the world unit
  // direction carried through the same (affine) map.
  const Vector3 point = ray.GetPoint(t_local);
  // Measured between the points, so it is a world length whatever the length of ray.direction.
  const float distance = (point - ray.origin).magnitude();
  if (distance > max_distance) return false;
  hit = {const_cast<BoxCollider*>(&box), point, distance};
  return true;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  for (BoxCollider* box : BoxCollider::all()) {
    if (!Counts(*box, box->enabled(), layerMask)) continue;
    RaycastHit hit;
    if (HitBox(*box, ray, maxDistance, hit)) hits.push_back(hit);
  }
  // Stable, so boxes at equal distance stay in creation order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
  bool found = false;
  for (BoxCollider* box : BoxCollider::all()) {
    if (!Counts(*box, box->enabled(), layerMask)) continue;
    RaycastHit h;
    // The strict comparison lets the box created first win a tie. hit is left untouched when
    // nothing is found.
    if (HitBox(*box, ray, maxDistance, h) && (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  for (BoxCollider2D* box : BoxCollider2D::all()) {
    if (!Counts(*box, box->enabled(), layerMask)) continue;
    const Vector3 local = box->transform()->InverseTransformPoint({point.x, point.y, 0});
    // The offset is taken off in local space, so the object's rotation and scale act on it too.
    // Points on the edge count as inside.
    const Vector2 rel = Vector2{local.x, local.y} - box->offset();
    const Vector2 half = box->size() * 0.5f;
    if (std::fabs(rel.x) <= half.x && std::fabs(rel.y) <= half.y) return box;
  }
  return nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  RaycastHit2D best;
  const float len = direction.magnitude();
  // A zero direction has no ray to follow and gives a result with a null collider.
  if (len <= 0) return best;
  const Vector2 dir = direction / len;
  for (BoxCollider2D* box : BoxCollider2D::all()) {
    if (!Counts(*box, box->enabled(), layerMask)) continue;
    const Transform* t = box->transform();
    const Vector3 o = t->InverseTransformPoint({origin.x, origin.y, 0});
    const Vector3 d = t->InverseTransformVector({dir.x, dir.y, 0});
    const Vector2 half = box->size() * 0.5f, off = box->offset();
    // Zero z for both origin and direction, inside a slab from -1 to 1, makes the third axis
    // always pass, so the object's depth does not matter.
    const float of[3] = {o.x, o.y, 0}, df[3] = {d.x, d.y, 0};
    const float lo[3] = {off.x - half.x, off.y - half.y, -1}, hi[3] = {off.x + half.x, off.y + half.y, 1};
    float t_hit = 0;
    // dir has length 1 and the transform is affine, so t_hit is already a world distance.
    if (!Slab(of, df, lo, hi, t_hit) || t_hit > distance) continue;
    if (best.collider == nullptr || t_hit < best.distance) best = {box, origin + dir * t_hit, t_hit};
  }
  return best;
}

}  // namespace engine
