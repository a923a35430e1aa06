// Texture pixels are kept bottom row first; PNG rows are flipped on the way in and out.
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/JpegCodec.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void FlipRows(std::vector<uint8_t>& pixels, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = pixels.data() + row * y;
    uint8_t* b = pixels.data() + row * (height - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : Object(std::move(name)),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4, 0) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name)
    : Texture2D(width, height, std::move(name)) {
  m_format = format;
  m_mip_chain = mipChain;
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

int Texture2D::mipmapCount() const {
  if (!m_mip_chain) return 1;
  int levels = 1;
  for (int size = std::max(m_width, m_height); size > 1; size /= 2) ++levels;
  return levels;
}

std::string Texture2D::TryLoadImage(std::span<const uint8_t> png) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  // Told apart by their first bytes; anything that is not JPEG is read as PNG, whose
  // complaint then names the failure.
  std::string error = JpegCodec::IsJpeg(png) ? JpegCodec::Decode(png, w, h, rgba)
                                             : PngCodec::Decode(png, w, h, rgba);
  if (!error.empty()) return error;
  FlipRows(rgba, w, h);
  m_width = w;
  m_height = h;
  m_pixels = std::move(rgba);
  return {};
}

bool Texture2D::LoadImage(std::span<const uint8_t> png) {
  std::string error = TryLoadImage(png);
  if (error.empty()) return true;
  Log::Error("Texture2D '" + name() + "': " + error, this);
  return false;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> top_down = m_pixels;
  FlipRows(top_down, m_width, m_height);
  return PngCodec::Encode(m_width, m_height, top_down);
}

size_t Texture2D::Index(int x, int y) const {
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  return (static_cast<size_t>(y) * m_width + x) * 4;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  const uint8_t* p = m_pixels.data() + Index(x, y);
  return Color32{p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  uint8_t* p = m_pixels.data() + Index(x, y);
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

}  // namespace engine
