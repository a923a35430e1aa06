// A 4-D vector of floats (also homogeneous points and packed shader values).
//
//   engine::Vector4 v{1, 2, 3, 4};
//   engine::Vector4::Dot(v, engine::Vector4::one);  // 10
//   engine::Vector3 p(v);                           // (1, 2, 3)
//   engine::Vector4 h(engine::Vector3{1, 2, 3});    // (1, 2, 3, 0)
#pragma once

#include <cmath>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An aggregate, so a brace list fills x, y, z, w in that order and leaves the rest at 0. Lengths
// and distances count w like the other components.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 0.00001f;

  // Only declared here, because Vector4 is incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Vector4 zero, one;

  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
    }
    throw std::out_of_range("Invalid Vector4 index!");
  }
  // Casting const away lets both overloads share one range check; the element is only read and
  // returned by value, so a const vector stays unchanged.
  float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

  explicit constexpr operator Vector2() const { return {x, y}; }
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
  explicit constexpr operator Vector3() const { return {x, y, z}; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A length of kEpsilon or less gives the zero vector, which avoids a division by zero. (3, 4, 0,
  // 0) has length 5 and gives (0.6, 0.8, 0, 0).
  Vector4 normalized() const {
    const float mag = magnitude();
    return mag > kEpsilon ? Vector4{x / mag, y / mag, z / mag, w / mag} : Vector4{};
  }
  void Normalize() { *this = normalized(); }
  void Set(float new_x, float new_y, float new_z, float new_w) {
    x = new_x; y = new_y; z = new_z; w = new_w;
  }
  void Scale(const Vector4& s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }
  // Exact, unlike operator==: a difference of 0.000005 in x alone fails here but passes there.
  constexpr bool Equals(const Vector4& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  Vector4& operator+=(Vector4 o) { return *this = *this + o; }
  Vector4& operator-=(Vector4 o) { return *this = *this - o; }
  Vector4& operator*=(float d) { return *this = *this * d; }
  Vector4& operator/=(float d) { return *this = *this / d; }
  // Approximate: closer than kEpsilon.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    // Both sides are squared, so no root is needed and the test can stay constexpr. Equality does
    // not chain: a == b and b == c do not imply a == c.
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }

  static constexpr float Dot(Vector4 a, Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float max_distance_delta) {
    const Vector4 to = target - current;
    const float sqr = to.sqrMagnitude();
    // Returning target itself once the step reaches it prevents overshoot and a division by zero.
    // From zero to (3, 4, 0, 0) sqr is 25: a step of 5 returns target, a step of 1 gives (0.6,
    // 0.8, 0, 0). The sign test is needed because squaring would make -5 look like 5; a negative
    // step moves away from target.
    if (sqr == 0.0f || (max_distance_delta >= 0.0f && sqr <= max_distance_delta * max_distance_delta))
      return target;
    return current + to / std::sqrt(sqr) * max_distance_delta;
  }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static Vector4 Project(Vector4 v, Vector4 on_normal) {
    const float sqr = Dot(on_normal, on_normal);
    // A normal this short would make the division below blow up or yield NaN.
    if (sqr < Mathf::Epsilon) return zero;
    return on_normal * (Dot(v, on_normal) / sqr);
  }
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

inline Vector2::operator Vector4() const { return {x, y, 0.0f, 0.0f}; }
inline Vector3::operator Vector4() const { return {x, y, z, 0.0f}; }

// Written as (x, y, z, w), for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace engine
