// Third-order spherical harmonics of light: nine coefficients per colour channel, the form a
// light probe holds and World/Lit reads per renderer.
//
//   engine::SphericalHarmonicsL2 sh;
//   sh(0, 0) = 1;                          // red, the constant term
//   sh.Evaluate({0, 1, 0});                // (0.282095, 0, 0, 1): light arriving along that normal
//   block.SetSphericalHarmonics(sh);       // a renderer's property block: _SHAr.._SHC
//
// Coefficient order per channel: the constant, then y, z, x, then xy, yz, 3z^2 - 1, xz,
// x^2 - y^2 (directions normalised), each times its basis constant. Evaluate sums them.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct SphericalHarmonicsL2 {
  static constexpr int kCoefficients = 9;
  // [channel r, g, b][coefficient].
  float coefficients[3][kCoefficients] = {};

  float& operator()(int rgb, int coefficient) { return coefficients[rgb][coefficient]; }
  float operator()(int rgb, int coefficient) const { return coefficients[rgb][coefficient]; }

  void Clear() { *this = SphericalHarmonicsL2{}; }
  SphericalHarmonicsL2& operator+=(const SphericalHarmonicsL2& o);
  SphericalHarmonicsL2& operator*=(float s);
  friend SphericalHarmonicsL2 operator+(SphericalHarmonicsL2 a, const SphericalHarmonicsL2& b) { return a += b; }
  friend SphericalHarmonicsL2 operator*(SphericalHarmonicsL2 a, float s) { return a *= s; }
  // this += o * s, without a temporary.
  void AddScaled(const SphericalHarmonicsL2& o, float s);
  bool operator==(const SphericalHarmonicsL2& o) const;

  // Adds a constant light of that colour from every direction.
  void AddAmbientLight(Color color);
  // The light along direction (normalised here; a zero direction gives the constant term).
  Color Evaluate(Vector3 direction) const;

  // The shader's packing: A (x, y, z, 1), B (xy, yz, zz, xz) per channel and C (x^2 - y^2).
  struct Packed {
    Vector4 shAr, shAg, shAb, shBr, shBg, shBb, shC;
  };
  Packed Pack() const;
};

}  // namespace engine
