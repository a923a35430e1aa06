// A 2-D texture: a CPU copy of its pixels (until made unreadable) and a device copy made on
// first draw from it.
//
//   engine::Texture2D tex(1, 1);                 // one transparent black pixel, RGBA32
//   engine::Texture2D data(10, 10, engine::TextureFormat::RGBAFloat, false, "params");
//   data.LoadRawTextureData(bytes);              // exactly 10 * 10 * 16 bytes, or an error
//   data.Apply(false, true);                     // uploaded; the CPU copy is gone
//   data.isReadable();                           // false: GetPixel32 now throws
//   engine::Texture2D::whiteTexture();           // shared 4 x 4 white, never freed
//   bool ok = tex.LoadImage(png_bytes);          // resized to the picture; false if broken
//   std::vector<uint8_t> png = tex.EncodeToPNG();
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/math/Color.h"

namespace engine {

// The pixel layouts, numbered as the scripts' constants. RGBA32 and ARGB32 are held as RGBA8
// (ARGB32's raw bytes are reordered on the way in and out); the float formats keep their
// bytes as given (four 32-bit or four 16-bit floats a pixel).
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5, RGBAHalf = 17, RGBAFloat = 20 };

class Texture2D : public Texture {
 public:
  // width x height transparent black pixels; sizes below 1 become 1.
  Texture2D(int width, int height, std::string name = {});
  // As above, in a format and, with mipChain, with a full chain of mip levels; linear marks
  // data that is not colour (kept: colours are worked in gamma space throughout).
  // (The name is not optional here, so a string literal never binds to linear.)
  Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear, std::string name);
  Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name = {})
      : Texture2D(width, height, format, mipChain, false, std::move(name)) {}

  // One white texture for the whole process (4 x 4, named "White"), for images that have
  // no sprite. Never destroyed; do not change its pixels.
  static Texture2D* whiteTexture();
  static Texture2D* blackTexture();

  TextureFormat format() const { return m_format; }
  bool linear() const { return m_linear; }
  // 1 without a mip chain; else levels down to 1 x 1 for the current size.
  int mipmapCount() const;
  static int BytesPerPixel(TextureFormat format);

  // The level-0 pixels, rows from the bottom; empty once not readable. For RGBA32 and ARGB32
  // 4 bytes a pixel in RGBA order.
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  bool isReadable() const { return m_readable; }

  // Replaces size and pixels with the decoded PNG or JPEG (told by its first bytes; 8-bit
  // formats become RGBA32). A broken picture logs an error naming the texture, keeps the old
  // pixels and returns false.
  bool LoadImage(std::span<const uint8_t> png);
  // As LoadImage, but the error text is returned instead of logged (empty on success).
  std::string TryLoadImage(std::span<const uint8_t> png);
  std::vector<uint8_t> EncodeToPNG() const;

  // The texture's bytes in its format: every mip level's when it has a chain (only level 0 is
  // kept; the others are made on Apply). Shorter data is refused with an error line and the
  // texture left as it was; longer data is cut to size.
  bool LoadRawTextureData(std::span<const uint8_t> data);
  size_t rawDataSize() const;
  std::vector<uint8_t> GetRawTextureData() const;

  // Out-of-range coordinates are clamped to the edge. Throw std::logic_error once the texture
  // is not readable.
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 color);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);

  // Marks the pixels for upload (with updateMipmaps, the chain is made again from level 0);
  // makeNoLongerReadable frees the CPU copy after the upload.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  bool updateMipmapsOnUpload() const { return m_update_mips; }
  // Called by the device once the pixels are uploaded.
  void UploadDone();

 private:
  size_t Index(int x, int y) const;
  void CheckReadable(const char* what) const;

  TextureFormat m_format = TextureFormat::RGBA32;
  bool m_mip_chain = false;
  bool m_linear = false;
  bool m_readable = true;
  bool m_drop_after_upload = false;
  bool m_update_mips = true;
  std::vector<uint8_t> m_pixels;
};

}  // namespace engine
