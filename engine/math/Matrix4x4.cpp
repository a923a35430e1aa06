// Matrix inverse, determinant, the transform and projection builders and the text form.
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

namespace engine {

// Compares, inverts and builds 4x4 matrices for column vectors, with translation in the last
// column. Inverse and determinant share one adjugate worked out in double and return to float only
// at the end. The builders set just the entries they need and rely on a new matrix starting as
// zeros. LookAt is a TRS with unit scale, and rotation and lossyScale read the columns such a
// matrix holds. The comparison is written in negated form so that a NaN entry makes it fail.
bool Matrix4x4::ApproximatelyEquals(const Matrix4x4& o, float tolerance) const {
  for (int i = 0; i < 16; ++i) {
    if (!(std::fabs(m[i] - o.m[i]) <= tolerance)) return false;
  }
  return true;
}

// -- Inverse ------------------------------------------------------------------------------

namespace {

// The adjugate by cofactor expansion. Inversion commutes with transposition, so this
// reads the array in either order. Done in double: a TRS with large translations and
// small scales loses too many digits in float.
void Adjugate(const double* a, double* inv) {
  // Each result is the signed 3x3 determinant left after striking out one element's row and
  // column, stored at the transposed place. So inv[4] belongs to a[1] and uses none of a[0] to
  // a[3], a[5], a[9] or a[13].
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  // The cofactors of a[4] to a[7], going to inv[1], inv[5], inv[9] and inv[13].
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  // The cofactors of a[8] to a[11].
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  // The cofactors of a[12] to a[15].
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

}  // namespace

namespace {

// Returns the determinant; adj receives the adjugate.
double AdjugateOf(const float* m, double* adj) {
  double a[16];
  // Widened before any product is formed, since rounding in float products could not be undone
  // later.
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  Adjugate(a, adj);
  // Expands along the first four elements, whose cofactors sit at every fourth place of the
  // adjugate.
  return a[0] * adj[0] + a[1] * adj[4] + a[2] * adj[8] + a[3] * adj[12];
}

}  // namespace

float Matrix4x4::determinant() const {
  double adj[16];
  return static_cast<float>(AdjugateOf(m, adj));
}

Matrix4x4 Matrix4x4::inverse() const {
  double adj[16];
  const double det = AdjugateOf(m, adj);
  // Only an exact zero or a non-finite determinant yields the zero matrix. A small one is
  // legitimate: a uniform scale of 0.001 already has a determinant of 1e-9.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  Matrix4x4 r;
  // For a scale of 2 on each axis the determinant is 8 and adj[0] is 4, which gives 0.5.
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(adj[i] / det);
  return r;
}

Quaternion Matrix4x4::rotation() const {
  // The third and second columns are where the z and y axes end up. The x column is not read, so a
  // mirrored x axis leaves no trace in the result.
  const Vector3 forward{m02(), m12(), m22()};
  const Vector3 up{m01(), m11(), m21()};
  return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
  // Column lengths are never negative, so a scale of -2 comes back as 2.
  return {Vector3{m00(), m10(), m20()}.magnitude(), Vector3{m01(), m11(), m21()}.magnitude(),
          Vector3{m02(), m12(), m22()}.magnitude()};
}

// -- Builders -----------------------------------------------------------------------------

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
  // The formulas hold for a unit quaternion. A quarter turn about z has z = w = 0.7071, so zz and
  // wz are 0.5; m00 becomes 0 and m10 becomes 1, taking x to y.
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  // Each column is multiplied by its own axis scale, which means that scaling applies before
  // rotation.
  r.m00() = (1.0f - 2.0f * (yy + zz)) * scale.x;
  r.m10() = 2.0f * (xy + wz) * scale.x;
  r.m20() = 2.0f * (xz - wy) * scale.x;
  r.m01() = 2.0f * (xy - wz) * scale.y;
  r.m11() = (1.0f - 2.0f * (xx + zz)) * scale.y;
  r.m21() = 2.0f * (yz + wx) * scale.y;
  r.m02() = 2.0f * (xz + wy) * scale.z;
  r.m12() = 2.0f * (yz - wx) * scale.z;
  r.m22() = (1.0f - 2.0f * (xx + yy)) * scale.z;
  // The position is stored as given, untouched by rotation and scale.
  r.m03() = position.x;
  r.m13() = position.y;
  r.m23() = position.z;
  r.m33() = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float z_near, float z_far) {
  // fov is the full vertical angle in degrees; at 90 the cotangent is 1.
  const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  const float depth = z_near - z_far;
  Matrix4x4 r;
  r.m00() = cotangent / aspect;
  r.m11() = cotangent;
  // With near 1 and far 3, m22 is -2 and m23 is -3. A point at z = -1 gives -1 / 1 = -1 and one at
  // z = -3 gives 3 / 3 = 1, so depth runs from -1 to 1.
  r.m22() = (z_far + z_near) / depth;
  r.m23() = 2.0f * z_far * z_near / depth;
  // Makes w equal to -z, so the view looks down negative z and the later divide shrinks distant
  // points. m33 has to stay 0 for this.
  r.m32() = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float z_near,
                           float z_far) {
  Matrix4x4 r;
  r.m00() = 2.0f / (right - left);
  r.m11() = 2.0f / (top - bottom);
  // Negative because visible points have negative z: with near 1 and far 3, z = -1 maps to -1 and
  // z = -3 to 1.
  r.m22() = -2.0f / (z_far - z_near);
  // Moves the middle of the range to 0: for 0 to 10, x becomes 0.2x - 1.
  r.m03() = -(right + left) / (right - left);
  r.m13() = -(top + bottom) / (top - bottom);
  r.m23() = -(z_far + z_near) / (z_far - z_near);
  // w stays 1, so size does not change with distance.
  r.m33() = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  // The result places an object at from and turns it towards to; it is that object's own
  // transform, not the inverse that a view matrix needs.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
  out << '(';
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Goes through the row and column accessor, so the text reads row by row whatever the
      // storage order. Commas part columns, semicolons part rows and the last entry closes the
      // bracket.
      out << m(row, column) << (column < 3 ? ", " : (row < 3 ? "; " : ")"));
    }
  }
  return out;
}

}  // namespace engine
