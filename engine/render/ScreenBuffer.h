// The headless screen: a framebuffer of Screen's size (resized when Screen's size changes)
// that cameras without a target draw into, and its pixels.
//
//   int w, h;
//   engine::ScreenBuffer::Bind(w, h);                      // 1280 x 720 by default
//   std::vector<uint8_t> rgba = engine::ScreenBuffer::ReadRGBA();   // rows from the top
//   std::string error;
//   engine::ScreenBuffer::WritePng("shot.png", error);    // atomic: the old file or the new one
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ScreenBuffer {
 public:
  static bool Bind(int& width, int& height);
  // The screen's pixels, 8-bit RGBA, rows from the top; empty without a device.
  static std::vector<uint8_t> ReadRGBA(int& width, int& height);
  // Writes the screen as PNG through a temporary file and a rename; false with the reason.
  static bool WritePng(const std::string& path, std::string& error);
};

}  // namespace engine
