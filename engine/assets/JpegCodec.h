// JPEG to RGBA8 pixels, through libjpeg-turbo: avatar and picture servers send JPEG.
//
//   int w = 0, h = 0;
//   std::vector<uint8_t> rgba;
//   std::string error = engine::JpegCodec::Decode(file_bytes, w, h, rgba);  // rows top first
//   engine::JpegCodec::IsJpeg(file_bytes);                                  // by its first bytes
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class JpegCodec {
 public:
  // True when bytes start as a JPEG stream does (FF D8 FF).
  static bool IsJpeg(std::span<const uint8_t> bytes);
  // Decodes a whole baseline or progressive JPEG (grey or colour) into 8-bit RGBA with alpha
  // 255, rows from the top. Empty on success; otherwise libjpeg's complaint and the outputs
  // untouched. Pictures past PngCodec::kMaxPixels are refused before their memory is taken.
  static std::string Decode(std::span<const uint8_t> jpeg, int& width, int& height,
                            std::vector<uint8_t>& rgba);
};

}  // namespace engine
