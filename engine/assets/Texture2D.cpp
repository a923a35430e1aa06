// Texture pixels are kept bottom row first; PNG rows are flipped on the way in and out.
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/assets/JpegCodec.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Swaps row y with row height - 1 - y through a one-row buffer. Only half the rows are visited, or
// each pair would be swapped back; with height 5, rows 0 and 4 and rows 1 and 3 trade places and
// row 2 stays. The vector must hold width * height * bpp bytes.
void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int bpp) {
  const size_t row = static_cast<size_t>(width) * bpp;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = pixels.data() + row * y;
    uint8_t* b = pixels.data() + row * (height - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

// Splits a 16-bit float into sign (1 bit), exponent (5 bits, bias 15) and mantissa (10 bits).
// 0x3C00 has exponent 15 and mantissa 0, giving 1024 * 2^-10 = 1.
float HalfToFloat(uint16_t h) {
  const int exponent = (h >> 10) & 0x1f;
  const int mantissa = h & 0x3ff;
  float value;
  // Zero and subnormals have no implied leading bit: the mantissa counts steps of 2^-24. The
  // normal case below adds that bit with 0x400.
  if (exponent == 0) value = std::ldexp(static_cast<float>(mantissa), -24);
  else if (exponent == 31) value = mantissa ? NAN : INFINITY;
  else value = std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
  return (h & 0x8000) ? -value : value;
}

// The inverse of HalfToFloat, rounding to the nearest half. For 1.5, frexp gives m = 0.75 and
// exponent 1, so the mantissa is 0.5 * 1024 = 512, the exponent field is 15 and the result is
// 0x3E00.
uint16_t FloatToHalf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000);
  const float a = std::fabs(f);
  if (std::isnan(f)) return sign | 0x7e00;
  // 65520 lies midway between 65504, the largest finite half, and 65536, so everything from there
  // up becomes infinity. This also keeps the exponent below from reaching 31.
  if (a >= 65520.0f) return sign | 0x7c00;
  // Below 2^-14 the value is stored as a count of 2^-24 steps. If rounding reaches 1024, the bits
  // are those of the smallest normal half, so no separate carry is needed.
  if (a < 6.1035156e-05f) return sign | static_cast<uint16_t>(std::lround(a / 5.9604645e-08f));
  int exponent = 0;
  const float m = std::frexp(a, &exponent);  // a = m * 2^exponent, m in [0.5, 1)
  int half_mantissa = static_cast<int>(std::lround((m * 2.0f - 1.0f) * 1024.0f));
  int half_exponent = exponent - 1 + 15;
  // Rounding can fill the mantissa completely: 1.9998 gives 1023.8, rounded to 1024, and must
  // become 2.0 with mantissa 0 and the next exponent. Left alone, 1024 would spill into the
  // exponent bits.
  if (half_mantissa == 1024) {
    half_mantissa = 0;
    ++half_exponent;
  }
  return sign | static_cast<uint16_t>(half_exponent << 10) | static_cast<uint16_t>(half_mantissa);
}

}  // namespace

// The buffer is sized from m_width and m_height, which the base has already raised to at least 1,
// not from the arguments.
Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(width, height, std::move(name)),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4, 0) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear,
                     std::string name)
    : Texture(width, height, std::move(name)), m_format(format), m_mip_chain(mipChain), m_linear(linear) {
  m_pixels.assign(static_cast<size_t>(m_width) * m_height * BytesPerPixel(format), 0);
}

Texture2D* Texture2D::whiteTexture() {
  // Leaked on purpose: images may still draw with it while statics are torn down.
  static Texture2D* const texture = [] {
    auto* t = new Texture2D(4, 4, TextureFormat::RGBA32, false, "White");
    std::fill(t->m_pixels.begin(), t->m_pixels.end(), uint8_t{255});
    return t;
  }();
  return texture;
}

Texture2D* Texture2D::blackTexture() {
  static Texture2D* const texture = [] {
    auto* t = new Texture2D(4, 4, TextureFormat::RGBA32, false, "Black");
    // The pixels start as zeros, so only every fourth byte, the alpha, has to be set for opaque
    // black.
    for (size_t i = 3; i < t->m_pixels.size(); i += 4) t->m_pixels[i] = 255;
    return t;
  }();
  return texture;
}

int Texture2D::BytesPerPixel(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGBAHalf: return 8;
    case TextureFormat::RGBAFloat: return 16;
    default: return 4;
  }
}

int Texture2D::mipmapCount() const {
  if (!m_mip_chain) return 1;
  int levels = 1;
  // The longer side decides the count: 8 x 2 goes 8, 4, 2, 1 and has 4 levels.
  for (int size = std::max(m_width, m_height); size > 1; size /= 2) ++levels;
  return levels;
}

// Adds up the levels, holding the shorter side at 1 once it gets there. A 5 x 3 RGBA32 texture
// with a chain needs 60 + 8 + 4 = 72 bytes.
size_t Texture2D::rawDataSize() const {
  size_t total = 0;
  int w = m_width, h = m_height;
  for (int level = 0; level < mipmapCount(); ++level) {
    total += static_cast<size_t>(w) * h * BytesPerPixel(m_format);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  return total;
}

void Texture2D::CheckReadable(const char* what) const {
  if (!m_readable)
    throw std::logic_error(std::string(what) + ": texture '" + name() +
                           "' is not readable (its pixels were given to the device)");
}

// Decodes into locals and touches the members only after success, so a broken picture leaves size,
// format and pixels as they were.
std::string Texture2D::TryLoadImage(std::span<const uint8_t> png) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  // Told apart by their first bytes; anything that is not JPEG is read as PNG, whose
  // complaint then names the failure.
  std::string error = JpegCodec::IsJpeg(png) ? JpegCodec::Decode(png, w, h, rgba)
                                             : PngCodec::Decode(png, w, h, rgba);
  if (!error.empty()) return error;
  FlipRows(rgba, w, h, 4);
  m_width = w;
  m_height = h;
  // The decoded pixels take 4 bytes each, so a float format can't stay. ARGB32 can, as it is held
  // in RGBA order too.
  if (BytesPerPixel(m_format) != 4) m_format = TextureFormat::RGBA32;
  m_pixels = std::move(rgba);
  m_readable = true;
  Touch();
  return {};
}

bool Texture2D::LoadImage(std::span<const uint8_t> png) {
  std::string error = TryLoadImage(png);
  if (error.empty()) return true;
  Log::Error("Texture2D '" + name() + "': " + error, this);
  return false;
}

// Reads through GetPixel32, so float formats are reduced to 8 bits a channel. Row y goes to row
// m_height - 1 - y because PNG starts at the top.
std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  CheckReadable("EncodeToPNG");
  std::vector<uint8_t> top_down(static_cast<size_t>(m_width) * m_height * 4);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const Color32 c = GetPixel32(x, y);
      uint8_t* p = top_down.data() + (static_cast<size_t>(m_height - 1 - y) * m_width + x) * 4;
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  return PngCodec::Encode(m_width, m_height, top_down);
}

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
  const size_t need = rawDataSize();
  if (data.size() < need) {
    Log::Error("LoadRawTextureData: texture '" + name() + "' needs " + std::to_string(need) +
                   " bytes, got " + std::to_string(data.size()), this);
    return false;
  }
  const size_t level0 = static_cast<size_t>(m_width) * m_height * BytesPerPixel(m_format);
  // The size check covers the whole chain, but only the level-0 bytes at the front are copied.
  m_pixels.assign(data.begin(), data.begin() + level0);
  // Rotating each pixel left by one byte turns A, R, G, B into R, G, B, A; GetRawTextureData
  // rotates the copy it returns the other way.
  if (m_format == TextureFormat::ARGB32)
    for (size_t i = 0; i < m_pixels.size(); i += 4) std::rotate(&m_pixels[i], &m_pixels[i + 1], &m_pixels[i + 4]);
  m_readable = true;
  Touch();
  return true;
}

std::vector<uint8_t> Texture2D::GetRawTextureData() const {
  CheckReadable("GetRawTextureData");
  std::vector<uint8_t> out = m_pixels;
  if (m_format == TextureFormat::ARGB32)
    for (size_t i = 0; i < out.size(); i += 4) std::rotate(&out[i], &out[i + 3], &out[i + 4]);
  return out;
}

// Byte offset of a pixel, not a pixel number. In a 2 x 2 RGBA32 texture (5, -3) is clamped to (1,
// 0), which is offset 4.
size_t Texture2D::Index(int x, int y) const {
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  return (static_cast<size_t>(y) * m_width + x) * BytesPerPixel(m_format);
}

Color Texture2D::GetPixel(int x, int y) const {
  CheckReadable("GetPixel");
  const uint8_t* p = m_pixels.data() + Index(x, y);
  if (m_format == TextureFormat::RGBAFloat) {
    float f[4];
    std::memcpy(f, p, 16);
    return Color{f[0], f[1], f[2], f[3]};
  }
  if (m_format == TextureFormat::RGBAHalf) {
    uint16_t h[4];
    std::memcpy(h, p, 8);
    return Color{HalfToFloat(h[0]), HalfToFloat(h[1]), HalfToFloat(h[2]), HalfToFloat(h[3])};
  }
  return static_cast<Color>(Color32{p[0], p[1], p[2], p[3]});
}

// Changes the CPU copy only. The revision stays the same until Apply calls Touch, so a series of
// writes counts as one change.
void Texture2D::SetPixel(int x, int y, Color c) {
  CheckReadable("SetPixel");
  uint8_t* p = m_pixels.data() + Index(x, y);
  if (m_format == TextureFormat::RGBAFloat) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(p, f, 16);
  } else if (m_format == TextureFormat::RGBAHalf) {
    const uint16_t h[4] = {FloatToHalf(c.r), FloatToHalf(c.g), FloatToHalf(c.b), FloatToHalf(c.a)};
    std::memcpy(p, h, 8);
  } else {
    const Color32 c32 = static_cast<Color32>(c);
    p[0] = c32.r; p[1] = c32.g; p[2] = c32.b; p[3] = c32.a;
  }
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  CheckReadable("GetPixel32");
  // Float formats take the way through GetPixel and Color; the 4-byte formats are read directly,
  // without conversion.
  if (BytesPerPixel(m_format) != 4) return static_cast<Color32>(GetPixel(x, y));
  const uint8_t* p = m_pixels.data() + Index(x, y);
  return Color32{p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  CheckReadable("SetPixel32");
  if (BytesPerPixel(m_format) != 4) return SetPixel(x, y, static_cast<Color>(color));
  uint8_t* p = m_pixels.data() + Index(x, y);
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  if (!m_readable) {
    Log::Error("Apply: texture '" + name() + "' is not readable", this);
    return;
  }
  m_update_mips = updateMipmaps;
  m_drop_after_upload = makeNoLongerReadable;
  if (makeNoLongerReadable) m_readable = false;  // reads fail from now on, the upload still has the pixels
  Touch();
}

// Does nothing unless the last Apply asked for the pixels to be dropped. clear alone would keep
// the memory, hence shrink_to_fit.
void Texture2D::UploadDone() {
  if (m_drop_after_upload) {
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_drop_after_upload = false;
  }
}

}  // namespace engine
