// PNG to RGBA8 pixels and back, through libpng's simplified API.
//
//   int w = 0, h = 0;
//   std::vector<uint8_t> rgba;
//   std::string error = engine::PngCodec::Decode(file_bytes, w, h, rgba);  // rows top first
//   std::vector<uint8_t> png = engine::PngCodec::Encode(w, h, rgba);       // empty on failure
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngCodec {
 public:
  // Pictures past this many pixels are refused before their memory is taken.
  static constexpr uint64_t kMaxPixels = 64ull << 20;

  // Decodes a whole PNG (any colour type) into 8-bit RGBA, rows from the top, as the file
  // stores them. Empty on success; otherwise libpng's complaint and the outputs untouched.
  static std::string Decode(std::span<const uint8_t> png, int& width, int& height,
                            std::vector<uint8_t>& rgba);
  // 8-bit RGBA rows from the top; empty when the sizes do not match the pixels.
  static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba);
};

}  // namespace engine
