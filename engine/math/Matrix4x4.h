// A 4x4 float matrix, column-major, acting on column vectors (p' = M * p).
//
// m[column * 4 + row]; mRC() names row R, column C, so m03() is the x translation.
//
//   auto trs = engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::identity, {2, 2, 2});
//   trs.MultiplyPoint3x4({1, 0, 0});          // (3, 2, 3)
//   trs.MultiplyVector({1, 0, 0});            // (2, 0, 0): no translation
//   trs * trs.inverse() == Matrix4x4::identity;  // true (approximately)
#pragma once

#include <iosfwd>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};

  static const Matrix4x4 zero, identity;

  // Element at row, column.
  float& operator()(int row, int column) { return m[Index(row, column)]; }
  float operator()(int row, int column) const { return m[Index(row, column)]; }
  // Element by its flat column-major index 0..15.
  float& operator[](int index) { return m[Index(index % 4, index / 4)]; }
  float operator[](int index) const { return m[Index(index % 4, index / 4)]; }

#define FERRULE_MATRIX_ELEMENT(r, c)                                   \
  float& m##r##c() { return m[(c) * 4 + (r)]; }                        \
  constexpr float m##r##c() const { return m[(c) * 4 + (r)]; }
  FERRULE_MATRIX_ELEMENT(0, 0) FERRULE_MATRIX_ELEMENT(0, 1) FERRULE_MATRIX_ELEMENT(0, 2) FERRULE_MATRIX_ELEMENT(0, 3)
  FERRULE_MATRIX_ELEMENT(1, 0) FERRULE_MATRIX_ELEMENT(1, 1) FERRULE_MATRIX_ELEMENT(1, 2) FERRULE_MATRIX_ELEMENT(1, 3)
  FERRULE_MATRIX_ELEMENT(2, 0) FERRULE_MATRIX_ELEMENT(2, 1) FERRULE_MATRIX_ELEMENT(2, 2) FERRULE_MATRIX_ELEMENT(2, 3)
  FERRULE_MATRIX_ELEMENT(3, 0) FERRULE_MATRIX_ELEMENT(3, 1) FERRULE_MATRIX_ELEMENT(3, 2) FERRULE_MATRIX_ELEMENT(3, 3)
#undef FERRULE_MATRIX_ELEMENT

  Vector4 GetColumn(int c) const {
    CheckIndex(c);
    return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]};
  }
  Vector4 GetRow(int r) const {
    CheckIndex(r);
    return {m[r], m[4 + r], m[8 + r], m[12 + r]};
  }
  void SetColumn(int c, Vector4 v) {
    CheckIndex(c);
    m[c * 4] = v.x; m[c * 4 + 1] = v.y; m[c * 4 + 2] = v.z; m[c * 4 + 3] = v.w;
  }
  void SetRow(int r, Vector4 v) {
    CheckIndex(r);
    m[r] = v.x; m[4 + r] = v.y; m[8 + r] = v.z; m[12 + r] = v.w;
  }

  // -- Transforming points and directions ---------------------------------------------------

  // Full projective transform, divided by the resulting w.
  Vector3 MultiplyPoint(Vector3 p) const {
    const float w = m30() * p.x + m31() * p.y + m32() * p.z + m33();
    const float inv = 1.0f / w;
    return {(m00() * p.x + m01() * p.y + m02() * p.z + m03()) * inv,
            (m10() * p.x + m11() * p.y + m12() * p.z + m13()) * inv,
            (m20() * p.x + m21() * p.y + m22() * p.z + m23()) * inv};
  }
  // Affine transform: the bottom row is taken to be (0, 0, 0, 1). Faster.
  constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m00() * p.x + m01() * p.y + m02() * p.z + m03(),
            m10() * p.x + m11() * p.y + m12() * p.z + m13(),
            m20() * p.x + m21() * p.y + m22() * p.z + m23()};
  }
  // A direction: rotation and scale, no translation.
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    return {m00() * v.x + m01() * v.y + m02() * v.z,
            m10() * v.x + m11() * v.y + m12() * v.z,
            m20() * v.x + m21() * v.y + m22() * v.z};
  }

  friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m00() * v.x + a.m01() * v.y + a.m02() * v.z + a.m03() * v.w,
            a.m10() * v.x + a.m11() * v.y + a.m12() * v.z + a.m13() * v.w,
            a.m20() * v.x + a.m21() * v.y + a.m22() * v.z + a.m23() * v.w,
            a.m30() * v.x + a.m31() * v.y + a.m32() * v.z + a.m33() * v.w};
  }
  // a after b: (a * b) * p == a * (b * p).
  friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] +
                           a.m[8 + row] * b.m[c * 4 + 2] + a.m[12 + row] * b.m[c * 4 + 3];
      }
    }
    return r;
  }
  Matrix4x4& operator*=(const Matrix4x4& o) { return *this = *this * o; }
  // Exact, element by element.
  friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
      if (a.m[i] != b.m[i]) return false;
    }
    return true;
  }
  // Every element within tolerance.
  bool ApproximatelyEquals(const Matrix4x4& o, float tolerance = 1e-5f) const;

  // -- Whole-matrix operations --------------------------------------------------------------

  float determinant() const;
  // The general inverse; the zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
  constexpr Matrix4x4 transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
    }
    return r;
  }
  static constexpr Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
  // The rotation part of a TRS matrix (scale divided out).
  Quaternion rotation() const;
  // The scale of a TRS matrix: the lengths of its first three columns.
  Vector3 lossyScale() const;

  // -- Builders -----------------------------------------------------------------------------

  // Scale, then rotate, then translate.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity, Vector3::one); }
  static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }
  static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero, Quaternion::identity, v); }
  void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }
  // OpenGL-style projection to clip space (-1..1 depth, looking down -z); fov is vertical, in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float z_near, float z_far);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float z_near, float z_far);
  // Places an object at from, its forward towards to, its up towards up (object to world).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

 private:
  static constexpr int Index(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
      throw std::out_of_range("Invalid matrix index!");
    }
    return column * 4 + row;
  }
  static void CheckIndex(int i) {
    if (i < 0 || i > 3) throw std::out_of_range("Invalid matrix index!");
  }
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// Written row by row, "(m00, m01, m02, m03; m10, ...)", for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

}  // namespace engine
