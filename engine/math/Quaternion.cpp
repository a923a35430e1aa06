// Euler angles, look and from-to rotations, spherical interpolation and the text form.
#include "engine/math/Quaternion.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace {

// Quaternion of the rotation matrix whose columns are the unit axes x, y and z.
Quaternion FromBasis(Vector3 x, Vector3 y, Vector3 z) {
  const float m00 = x.x, m10 = x.y, m20 = x.z;
  const float m01 = y.x, m11 = y.y, m21 = y.z;
  const float m02 = z.x, m12 = z.y, m22 = z.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = 0.5f / std::sqrt(trace + 1.0f);
    q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

// An angle in degrees wrapped into [0, 360). Values within a ten-thousandth of a degree
// of a whole turn are rounding noise from the trip through the quaternion and read as 0,
// so the float result never rounds up to 360.
float WrapDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  if (r > 360.0 - 1e-4 || r < 1e-4) r = 0.0;
  return static_cast<float>(r);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f;
  const float hy = y * Mathf::Deg2Rad * 0.5f;
  const float hz = z * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  // Z first, then X, then Y.
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Work in double: asin near the poles loses most of a float's digits.
  const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (len == 0.0) return Vector3::zero;
  const double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
  // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
  // cos(x) from two entries rather than asin(-m12): accurate near the poles as well.
  const double cos_x = std::sqrt(m10 * m10 + m11 * m11);
  const double ax = std::atan2(-m12, cos_x);
  double ay, az;
  if (cos_x > 1e-5) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down (within float noise): Y and Z turn about the same axis,
    // so all of the heading goes to Y.
    ay = std::atan2(-m20, m00);
    az = 0.0;
  }
  return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = Normalize(*this);
  const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
  const float s = std::sqrt(1.0f - cw * cw);
  if (s < 0.00001f) {
    axis = Vector3::right;
  } else {
    axis = Vector3{q.x / s, q.y / s, q.z / s};
  }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.normalized();
  if (z.sqrMagnitude() == 0.0f) return identity;
  Vector3 x = Vector3::Cross(up.normalized(), z);
  if (x.sqrMagnitude() < 1e-10f) {
    // Up gives no sideways direction: turn the world forward onto forward the short way.
    return FromToRotation(Vector3::forward, z);
  }
  x.Normalize();
  const Vector3 y = Vector3::Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.normalized();
  const Vector3 t = to.normalized();
  if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(f, t);
  if (d < -1.0f + 1e-6f) {
    // Opposite directions: half a turn about an axis across from, preferring the
    // world up (so a level direction turns like a heading), else the world right.
    const Vector3 hint = std::fabs(f.y) < 0.9f ? Vector3::up : Vector3::right;
    const Vector3 axis = (hint - f * Vector3::Dot(hint, f)).normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // Half-way quaternion: (from x to, 1 + from . to) normalised is the half-angle rotation.
  const Vector3 c = Vector3::Cross(f, t);
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cos_theta = Dot(a, b);
  if (cos_theta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cos_theta = -cos_theta;
  }
  float wa, wb;
  if (cos_theta > 0.9995f) {
    // Nearly the same rotation: sin(theta) is too small to divide by.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(cos_theta);
    const float sin_theta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sin_theta;
    wb = std::sin(t * theta) / sin_theta;
  }
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb});
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
