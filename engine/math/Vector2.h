// A 2-D vector of floats with the engine's vector operations.
//
//   engine::Vector2 v{3, 4};
//   v.magnitude();                                    // 5
//   v.normalized();                                   // (0.6, 0.8)
//   engine::Vector2::Angle(engine::Vector2::right, engine::Vector2::up);  // 90
//   v == engine::Vector2{3, 4.000001f};               // true: == is approximate, Equals is exact
#pragma once

#include <cmath>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

// Plane vector arithmetic, inline except for the text output and the conversions to larger
// vectors, which the struct only declares because Vector3 and Vector4 are incomplete at that
// point. Lengths, distances, angles and the approximate equality all build on sqrMagnitude(). The
// binary operators and static helpers return new values, and the compound assignments are written
// in terms of those operators.
struct Vector3;
struct Vector4;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Below this length a vector counts as zero; == uses its square.
  static constexpr float kEpsilon = 0.00001f;
  // Floor for the product of two lengths in Angle, not for a single length: a vector 1e-6 long
  // normalizes to zero, yet still has an angle to a unit vector.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  static const Vector2 zero, one, up, down, left, right;

  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
    }
    throw std::out_of_range("Invalid Vector2 index!");
  }
  // The writable overload only selects a component and this one returns a copy of it, so casting
  // const away never leads to a write.
  float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

  // Dropping or padding components; explicit so a z is never lost by accident.
  explicit operator Vector3() const;
  explicit operator Vector4() const;

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    const float mag = magnitude();
    // The threshold also keeps a zero vector from being divided by its own length.
    return mag > kEpsilon ? Vector2{x / mag, y / mag} : Vector2{};
  }
  void Normalize() { *this = normalized(); }
  void Set(float new_x, float new_y) { x = new_x; y = new_y; }
  void Scale(const Vector2& s) { x *= s.x; y *= s.y; }
  // Exact, component by component.
  constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }
  // Approximate: closer than kEpsilon.
  friend constexpr bool operator==(Vector2 a, Vector2 b) {
    // Not transitive: x values 0, 0.000006 and 0.000012 match neighbour to neighbour, but the
    // first and last differ. A NaN component makes the result false.
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float max_distance_delta) {
    const Vector2 to = target - current;
    const float sqr = to.sqrMagnitude();
    // Comparing squares loses the sign of the step, so a negative one is ruled out first;
    // otherwise -2 would count as reaching a target 1 away. The zero test prevents a division by
    // zero below.
    if (sqr == 0.0f || (max_distance_delta >= 0.0f && sqr <= max_distance_delta * max_distance_delta))
      return target;
    return current + to / std::sqrt(sqr) * max_distance_delta;
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
  static Vector2 Reflect(Vector2 direction, Vector2 normal) {
    // Mirrors only for a unit normal: (1, -1) off (0, 1) has dot -1 and gives (1, 1), but a normal
    // of (0, 2) would give (1, 7).
    return -2.0f * Dot(normal, direction) * normal + direction;
  }
  static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // Unsigned angle in degrees, 0..180; 0 when either is zero.
  static float Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the ratio for parallel vectors just past 1, where acos returns NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Angle in degrees, positive counter-clockwise.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The 2-D cross product supplies the sign: right to up gives 1 * 1 - 0 * 0 = 1, so +90; up to
    // right gives -1, so -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static Vector2 ClampMagnitude(Vector2 v, float max_length) {
    const float sqr = v.sqrMagnitude();
    // A zero vector never enters this division, since 0 is not greater than a square.
    if (sqr > max_length * max_length) return v / std::sqrt(sqr) * max_length;
    return v;
  }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
};

// Defined outside the struct because a constexpr member of its own type would need the type
// complete; inline lets every source file that includes the header share one definition.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

// Written as (x, y), for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace engine
