// A rotation as a unit quaternion, with the engine's Euler-angle convention.
//
// Euler angles are degrees; Euler(x, y, z) turns z degrees around Z, then x around X, then y
// around Y (left-handed, Y up), and eulerAngles gives each angle back in [0, 360).
//
//   auto q = engine::Quaternion::Euler(0, 90, 0);
//   q * engine::Vector3::forward;                        // (1, 0, 0)
//   q.eulerAngles();                                     // (0, 90, 0)
//   engine::Quaternion::LookRotation(engine::Vector3::right) == q;  // true
//   engine::Quaternion::Angle(q, engine::Quaternion::identity);     // 90
#pragma once

#include <cmath>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // Two rotations whose dot product is within this of 1 are the same rotation.
  static constexpr float kEpsilon = 0.000001f;

  static const Quaternion identity;

  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
    }
    throw std::out_of_range("Invalid Quaternion index!");
  }
  float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

  void Set(float new_x, float new_y, float new_z, float new_w) {
    x = new_x; y = new_y; z = new_z; w = new_w;
  }
  constexpr bool Equals(const Quaternion& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }

  // -- Euler angles and construction ------------------------------------------------------

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // The rotation as Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 euler) { *this = Euler(euler); }

  // Rotation of angle degrees around axis; identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  // The angle in degrees and unit axis of this rotation; axis (1, 0, 0) for identity.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // Rotation whose forward is along forward and whose up is as close to up as it can be.
  // Identity for a zero forward; when forward is parallel to up, the shortest turn from
  // the world forward to forward (never NaN).
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
  void SetLookRotation(Vector3 forward, Vector3 up = Vector3::up) { *this = LookRotation(forward, up); }
  // Shortest rotation taking the direction from onto the direction to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

  // -- Algebra -----------------------------------------------------------------------------

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The opposite rotation (the conjugate over the squared norm).
  static Quaternion Inverse(Quaternion q) {
    const float sqr = Dot(q, q);
    if (sqr < Mathf::Epsilon) return identity;
    const float inv = 1.0f / sqr;
    return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
  }
  static Quaternion Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
  }
  void Normalize() { *this = Normalize(*this); }
  Quaternion normalized() const { return Normalize(*this); }

  // Angle in degrees between two rotations, 0..180.
  static float Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return IsEqualUsingDot(dot) ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
  }

  // Spherical interpolation along the shorter arc; t clamped to 0..1.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float u = 1.0f - t;
    return Normalize({a.x * u + b.x * sign * t, a.y * u + b.y * sign * t,
                      a.z * u + b.z * sign * t, a.w * u + b.w * sign * t});
  }
  // From turned towards to by at most max_degrees_delta (a negative delta turns away).
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float max_degrees_delta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, max_degrees_delta / angle));
  }

  // Rotation b followed by rotation a.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
  // The point turned by the rotation.
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
  }
  // Approximate: the same rotation within kEpsilon (q and -q compare unequal, as dot is -1).
  friend constexpr bool operator==(Quaternion a, Quaternion b) { return IsEqualUsingDot(Dot(a, b)); }

 private:
  static constexpr bool IsEqualUsingDot(float dot) { return dot > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Written as (x, y, z, w), for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
