// Linear RGBA colours of floats (0..1) and their packed 8-bit form Color32.
//
//   engine::Color c = engine::Color::Lerp(engine::Color::black, engine::Color::white, 0.5f);
//   c.grayscale();                                       // 0.5
//   engine::Color32(engine::Color::red);                 // {255, 0, 0, 255}
//   engine::Color::HSVToRGB(1.0f / 3.0f, 1, 1);          // green
#pragma once

#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Represents colours as four floats and converts them to and from bytes, HSV and four-component
// vectors. Arithmetic treats alpha like the other channels and never clamps, so values above 1
// survive until a colour is packed or HSVToRGB is called without hdr. The byte type is declared
// ahead of the float type because a conversion operator names it; that operator's body follows
// once both types are complete. Blending of byte colours takes the route through floats and back.
struct Color32;

// A default colour is all zeros, alpha included, which is the same as clear and not black.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Only declared here, because the type is still incomplete inside its own body; the inline
  // constexpr definitions follow the class.
  static const Color white, black, red, green, blue, clear, gray, grey, yellow, cyan, magenta;

  // Returns a reference, so a channel can be written by index; anything outside 0..3 throws.
  float& operator[](int i) {
    switch (i) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
    }
    throw std::out_of_range("Invalid Color index!");
  }
  // Reuses the switch above. Dropping const is harmless because that overload writes nothing and
  // the result is returned by value.
  float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

  // Rounded to the nearest of 256 steps after clamping each channel to 0..1.
  explicit operator Color32() const;
  explicit constexpr operator Vector4() const { return {r, g, b, a}; }
  static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

  // Perceived brightness.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // Alpha is left out, and the result can exceed 1 for an HDR colour.
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // Exact comparison, unlike operator==: an alpha of 1.000001 is not equal to 1 here.
  constexpr bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Scales alpha too, so halving white gives an alpha of 0.5.
  friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  Color& operator+=(Color o) { return *this = *this + o; }
  Color& operator-=(Color o) { return *this = *this - o; }
  Color& operator*=(Color o) { return *this = *this * o; }
  Color& operator*=(float d) { return *this = *this * d; }
  Color& operator/=(float d) { return *this = *this / d; }
  // Approximate, like the vectors: closer than 1e-5 as a 4-D point.
  friend constexpr bool operator==(Color x, Color y) {
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
  }

  // A t outside 0..1 extrapolates: from clear to red at 2 the result is (2, 0, 0, 2).
  static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

  // Hue, saturation and value (each 0..1, hue wrapping) to an opaque colour. Without hdr
  // the channels are clamped to 0..1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true) {
    Color out{v, v, v, 1.0f};
    if (s == 0.0f) return hdr ? out : Clamp01(out);
    // Dropping the whole part wraps the hue, negative values included: 1.25 becomes 0.25 and then
    // 1.5 sixths, which is sector 1 with f = 0.5.
    const float h6 = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(std::floor(h6));
    const float f = h6 - static_cast<float>(sector);
    // A tiny negative hue can round up to a full 1 after wrapping, which gives sector 6 with f =
    // 0; the modulo sends it back to sector 0, red.
    sector %= 6;
    // p is the lowest channel, q falls and t rises across the sector. For hue 1/12 with s = v = 1,
    // sector is 0 and f is 0.5, so t is 0.5 and the result is the orange (1, 0.5, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0: out = {v, t, p, 1.0f}; break;
      case 1: out = {q, v, p, 1.0f}; break;
      case 2: out = {p, v, t, 1.0f}; break;
      case 3: out = {p, q, v, 1.0f}; break;
      case 4: out = {t, p, v, 1.0f}; break;
      default: out = {v, p, q, 1.0f}; break;
    }
    return hdr ? out : Clamp01(out);
  }
  // The colour's hue in [0, 1), saturation and value; alpha is ignored.
  static void RGBToHSV(Color c, float& h, float& s, float& v) {
    const float max = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    const float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    const float delta = max - min;
    v = max;
    // Black has a maximum of 0, so the test avoids dividing by it.
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue; it is reported as 0, and the divisions by delta below are skipped.
    if (delta <= 0.0f) {
      h = 0.0f;
      return;
    }
    float sixths;
    // The largest channel sets the base of 0, 2 or 4 sixths, and the difference of the other two
    // moves the hue around it. On a tie red is tried first, then green.
    if (max == c.r) {
      sixths = (c.g - c.b) / delta;
      // Red with more blue than green falls below 0: (1, 0, 0.5) gives -0.5, then 5.5 sixths, a
      // hue of about 0.917.
      if (sixths < 0.0f) sixths += 6.0f;
    } else if (max == c.g) {
      sixths = 2.0f + (c.b - c.r) / delta;
    } else {
      sixths = 4.0f + (c.r - c.g) / delta;
    }
    h = sixths / 6.0f;
    // Adding 6 to a tiny negative value can round to exactly 6; this keeps the hue below 1.
    if (h >= 1.0f) h -= 1.0f;
  }

 private:
  static constexpr Color Clamp01(Color c) {
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
  }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// The engine's yellow is a warm one, not pure (1, 1, 0); content is tuned against it.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};

// A colour packed as four bytes, 0..255 per channel.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  // Dividing by 255 maps 255 to exactly 1, and packing the result again returns the same bytes.
  explicit constexpr operator Color() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  friend constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  // Inherits the clamping of t and the rounding of the packing: halfway from 0 to 255 is 127.5,
  // which becomes 128.
  static Color32 Lerp(Color32 x, Color32 y, float t) {
    return static_cast<Color32>(Color::Lerp(static_cast<Color>(x), static_cast<Color>(y), t));
  }
};

inline Color::operator Color32() const {
  auto pack = [](float channel) {
    // Clamping comes first because converting a float outside the byte's range is undefined. Here
    // 0.2 becomes 51 and 1.5 becomes 255.
    return static_cast<std::uint8_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
  };
  return {pack(r), pack(g), pack(b), pack(a)};
}

// Written as (r, g, b, a), for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace engine
