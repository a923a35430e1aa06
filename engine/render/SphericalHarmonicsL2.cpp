// Spherical harmonics arithmetic, evaluation and the shader packing.
#include "engine/render/SphericalHarmonicsL2.h"

#include <cmath>

#include "engine/render/Graphics.h"

namespace engine {

namespace {
// The real basis constants of bands 0, 1 and 2.
constexpr float kY0 = 0.282095f;
constexpr float kY1 = 0.488603f;
// Shared by the xy, yz and xz terms; the other two terms of band 2 have constants of their own
// below.
constexpr float kY2 = 1.092548f;
constexpr float kY20 = 0.315392f;
constexpr float kY22 = 0.546274f;
}  // namespace

SphericalHarmonicsL2& SphericalHarmonicsL2::operator+=(const SphericalHarmonicsL2& o) {
  AddScaled(o, 1.0f);
  return *this;
}

SphericalHarmonicsL2& SphericalHarmonicsL2::operator*=(float s) {
  for (auto& channel : coefficients)
    for (float& c : channel) c *= s;
  return *this;
}

void SphericalHarmonicsL2::AddScaled(const SphericalHarmonicsL2& o, float s) {
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < kCoefficients; ++i) coefficients[ch][i] += o.coefficients[ch][i] * s;
}

// Exact comparison: sets that differ only by rounding are unequal, and one holding a NaN does not
// even equal itself.
bool SphericalHarmonicsL2::operator==(const SphericalHarmonicsL2& o) const {
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < kCoefficients; ++i)
      if (coefficients[ch][i] != o.coefficients[ch][i]) return false;
  return true;
}

void SphericalHarmonicsL2::AddAmbientLight(Color color) {
  // Dividing by kY0 cancels the factor Evaluate applies: red 0.5 is stored as about 1.772, and
  // 1.772 * 0.282095 gives 0.5 again. Alpha is ignored.
  coefficients[0][0] += color.r / kY0;
  coefficients[1][0] += color.g / kY0;
  coefficients[2][0] += color.b / kY0;
}

Color SphericalHarmonicsL2::Evaluate(Vector3 d) const {
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The basis terms hold for unit vectors only; the test avoids a division by zero.
  if (len > 0) d = {d.x / len, d.y / len, d.z / len};
  // Must follow the coefficient order exactly. For (0, 1, 0) the nonzero entries are kY0, kY1 at
  // index 1, -kY20 at index 6 and -kY22 at index 8.
  const float basis[kCoefficients] = {kY0,
                                      kY1 * d.y,
                                      kY1 * d.z,
                                      kY1 * d.x,
                                      kY2 * d.x * d.y,
                                      kY2 * d.y * d.z,
                                      kY20 * (3 * d.z * d.z - 1),
                                      kY2 * d.x * d.z,
                                      kY22 * (d.x * d.x - d.y * d.y)};
  float out[3] = {};
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < kCoefficients; ++i) out[ch] += coefficients[ch][i] * basis[i];
  // Not clamped: a channel can come out negative or above 1.
  return {out[0], out[1], out[2], 1};
}

SphericalHarmonicsL2::Packed SphericalHarmonicsL2::Pack() const {
  Packed p;
  Vector4* a[3] = {&p.shAr, &p.shAg, &p.shAb};
  Vector4* b[3] = {&p.shBr, &p.shBg, &p.shBb};
  float c[3];
  for (int ch = 0; ch < 3; ++ch) {
    // Coefficients are stored y, z, x but packed x, y, z, hence the indices 3, 1, 2. The basis
    // constants are multiplied in here, so the shader must not apply them again.
    const float* k = coefficients[ch];
    // The -1 of the 3z^2 - 1 term moves into the constant.
    *a[ch] = {k[3] * kY1, k[1] * kY1, k[2] * kY1, k[0] * kY0 - k[6] * kY20};
    *b[ch] = {k[4] * kY2, k[5] * kY2, k[6] * 3 * kY20, k[7] * kY2};
    c[ch] = k[8] * kY22;
  }
  p.shC = {c[0], c[1], c[2], 0};
  return p;
}

void MaterialPropertyBlock::SetSphericalHarmonics(const SphericalHarmonicsL2& sh) {
  const SphericalHarmonicsL2::Packed p = sh.Pack();
  SetVector("_SHAr", p.shAr);
  SetVector("_SHAg", p.shAg);
  SetVector("_SHAb", p.shAb);
  SetVector("_SHBr", p.shBr);
  SetVector("_SHBg", p.shBg);
  SetVector("_SHBb", p.shBb);
  SetVector("_SHC", p.shC);
}

}  // namespace engine
