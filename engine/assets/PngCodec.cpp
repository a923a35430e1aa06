// libpng's simplified API keeps its longjmp inside libpng, so no C++ frame is jumped over.
#include "engine/assets/PngCodec.h"

#include <png.h>

namespace engine {

// Converts between PNG bytes in memory and tightly packed 8-bit RGBA, four bytes to a pixel.
// Decode reads the header, checks the size, and only then allocates and reads pixels into a local
// buffer, handing over its results at the end. Encode runs libpng's writer twice, first to learn
// the size and then to fill the buffer.
std::string PngCodec::Decode(std::span<const uint8_t> png, int& width, int& height,
                             std::vector<uint8_t>& rgba) {
  if (png.empty()) return "no PNG data";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    return std::string("broken PNG: ") + image.message;
  }
  // The product is taken in 64 bits so it can't wrap; 8192x8192 is exactly kMaxPixels and passes,
  // 8193x8192 doesn't.
  if (image.width == 0 || image.height == 0 ||
      static_cast<uint64_t>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return "PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
           " out of range";
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::string message = std::string("broken PNG: ") + image.message;
    png_image_free(&image);
    return message;
  }
  // A warning (for example a bad ancillary chunk) still yields a full picture; errors end above.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgba = std::move(pixels);
  return {};
}

std::vector<uint8_t> PngCodec::Encode(int width, int height, std::span<const uint8_t> rgba) {
  // A 2x2 picture must bring exactly 16 bytes. The sign test comes first because a negative int
  // would turn huge as size_t.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return {};
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no output buffer libpng only reports the size needed.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace engine
