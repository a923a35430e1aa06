// A 3-D vector of floats (left-handed, Y up) with the engine's vector operations.
//
//   engine::Vector3 v{1, 2, 2};
//   v.magnitude();                                          // 3
//   engine::Vector3::Cross(engine::Vector3::right, engine::Vector3::up);  // forward (0, 0, 1)
//   engine::Vector3::Angle(engine::Vector3::forward, engine::Vector3::up); // 90
//   engine::Vector2 flat(v);                                // (1, 2): explicit conversions
#pragma once

#include <cmath>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Spatial vector arithmetic on the same plan as Vector2: sqrMagnitude() underlies lengths,
// distances, angles and approximate equality, while Dot and Cross carry the projections,
// reflection and signed angle. Operators and static helpers return new values; the member forms of
// Normalize and Scale change the object in place, unlike their static namesakes. Vector2 is
// complete here, so narrowing to it is defined in the struct, while widening from it has to wait
// until Vector3 is complete and follows at the end.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Below this length a vector counts as zero; == uses its square.
  static constexpr float kEpsilon = 0.00001f;
  // Compared with the product of both lengths in Angle, so it is far smaller than kEpsilon, which
  // judges a single length.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  static const Vector3 zero, one, up, down, left, right, forward, back;

  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
    }
    // Reached for any index but 0, 1 and 2, negative ones included, so a bad index never touches
    // memory beyond the struct.
    throw std::out_of_range("Invalid Vector3 index!");
  }
  float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

  explicit constexpr operator Vector2() const { return {x, y}; }
  explicit operator Vector4() const;

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    const float mag = magnitude();
    // Strictly greater, so a length of exactly kEpsilon gives zero too. Callers that need a
    // direction must handle that zero result, since it is not of unit length.
    return mag > kEpsilon ? Vector3{x / mag, y / mag, z / mag} : Vector3{};
  }
  void Normalize() { *this = normalized(); }
  void Set(float new_x, float new_y, float new_z) { x = new_x; y = new_y; z = new_z; }
  void Scale(const Vector3& s) { x *= s.x; y *= s.y; z *= s.z; }
  // Exact, component by component.
  constexpr bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  // Multiplication is defined for a scalar only; the component-wise product of two vectors is
  // Scale.
  friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float d) { return *this = *this * d; }
  Vector3& operator/=(float d) { return *this = *this / d; }
  // Approximate: closer than kEpsilon.
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    // Squaring both sides avoids the root. The tolerance is absolute, so it does not grow with the
    // size of the components: far from the origin, neighbouring floats can already differ by more
    // than it.
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // Swapping a and b flips the sign, and parallel inputs give zero. Right (1, 0, 0) with up (0,
    // 1, 0) leaves only z = 1 * 1 - 0 * 0 = 1, which is forward.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  static Vector3 Normalize(Vector3 v) { return v.normalized(); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    // With t = 1, rounding in b - a can leave the result slightly off b, so do not rely on exact
    // arrival.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float max_distance_delta) {
    const Vector3 to = target - current;
    const float sqr = to.sqrMagnitude();
    // The sign check matters because squaring hides it: a step of -2 squares to 4 and would
    // otherwise snap to a target 1 away instead of moving back from it.
    if (sqr == 0.0f || (max_distance_delta >= 0.0f && sqr <= max_distance_delta * max_distance_delta))
      return target;
    return current + to / std::sqrt(sqr) * max_distance_delta;
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // The part of v along on_normal; zero for a zero normal.
  static Vector3 Project(Vector3 v, Vector3 on_normal) {
    const float sqr = Dot(on_normal, on_normal);
    if (sqr < Mathf::Epsilon) return zero;
    // Dividing by the squared length means on_normal need not be a unit vector: (3, 4, 5) on (0,
    // 2, 0) has dot 8 over 4, so the factor is 2 and the result (0, 4, 0).
    return on_normal * (Dot(v, on_normal) / sqr);
  }
  // A zero normal projects to zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 plane_normal) { return v - Project(v, plane_normal); }
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    // Unlike Project, this does not divide by the normal's length, so the normal must be a unit
    // vector for a true mirror image.
    return -2.0f * Dot(normal, direction) * normal + direction;
  }
  // Unsigned angle in degrees, 0..180; 0 when either is zero.
  static float Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Keeps acos within its domain when rounding takes the ratio just outside -1..1.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Angle in degrees, its sign that of the turn around axis (clockwise seen along the axis).
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only decides the sign and its length does not matter. The size is the full angle
    // between the vectors, not the angle after flattening them onto the plane across the axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static Vector3 ClampMagnitude(Vector3 v, float max_length) {
    const float sqr = v.sqrMagnitude();
    // Only reached when sqr is above a square, so it is never zero here. (0, 30, 40) with a limit
    // of 5 becomes (0, 0.6, 0.8) and then (0, 3, 4).
    if (sqr > max_length * max_length) return v / std::sqrt(sqr) * max_length;
    return v;
  }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    // Each axis is chosen on its own, so the result may equal neither input: (1, 5, 3) and (4, 2,
    // 6) give (1, 2, 3).
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

// Declared in Vector2 but defined here, the first point where both types are complete. Code that
// uses this conversion must include this header, not just the Vector2 one.
inline Vector2::operator Vector3() const { return {x, y, 0.0f}; }

// Written as (x, y, z), for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace engine
