// A texture as a CPU pixel buffer of 8-bit RGBA, filled from PNG bytes or by hand.
//
//   engine::Texture2D tex(1, 1);                 // one transparent black pixel
//   engine::Texture2D loose(1, 1, engine::TextureFormat::ARGB32, false, "icon");
//   engine::Texture2D::whiteTexture();           // shared 4 x 4 white, never freed
//   bool ok = tex.LoadImage(png_bytes);          // resized to the picture; false if broken
//   engine::Color32 c = tex.GetPixel32(0, 0);    // bottom-left pixel
//   std::vector<uint8_t> png = tex.EncodeToPNG();
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1 };
// The pixel layout a texture was asked for, numbered as the scripts' constants. Only a tag:
// pixels are held as RGBA8 whatever it says.
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5 };

class Texture2D : public Object {
 public:
  // width x height transparent black pixels; sizes below 1 become 1.
  Texture2D(int width, int height, std::string name = {});
  // As above, tagged with a format and, with mipChain, a full chain of mip levels.
  Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name = {});

  // One white texture for the whole process (4 x 4, named "White"), for images that have
  // no sprite. Never destroyed; do not change its pixels.
  static Texture2D* whiteTexture();

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Rows from the bottom (y = 0 is the bottom row, as the engine counts), 4 bytes a pixel.
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  TextureFormat format() const { return m_format; }
  // 1 without a mip chain; else levels down to 1 x 1 for the current size.
  int mipmapCount() const;

  // Replaces size and pixels with the decoded PNG or JPEG (told by its first bytes). A
  // broken picture logs an error naming the texture, keeps the old pixels and returns false.
  bool LoadImage(std::span<const uint8_t> png);
  // As LoadImage, but the error text is returned instead of logged (empty on success).
  std::string TryLoadImage(std::span<const uint8_t> png);
  std::vector<uint8_t> EncodeToPNG() const;

  // Out-of-range coordinates are clamped to the edge.
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 color);

  TextureWrapMode wrapMode() const { return m_wrap; }
  void set_wrapMode(TextureWrapMode mode) { m_wrap = mode; }
  FilterMode filterMode() const { return m_filter; }
  void set_filterMode(FilterMode mode) { m_filter = mode; }

 private:
  size_t Index(int x, int y) const;

  int m_width;
  int m_height;
  TextureFormat m_format = TextureFormat::RGBA32;
  bool m_mip_chain = false;
  std::vector<uint8_t> m_pixels;
  TextureWrapMode m_wrap = TextureWrapMode::Repeat;
  FilterMode m_filter = FilterMode::Bilinear;
};

}  // namespace engine
