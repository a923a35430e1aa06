// The four data resources the transition shaders read ("ShaderData/..."), made by the program
// itself so every install has the same bytes.
//
//   engine::ShaderData::Curl().size();     // 1,600: 10 x 10 texels of four 32-bit floats
//   engine::ShaderData::Smash().size();    // 524,288: 256 x 256 texels of four 16-bit floats
//   std::string error;
//   engine::ShaderData::WriteAll(install + "/Data/Resources/ShaderData", error);
//   // curl.bytes, smash.bytes, dissolve.png, shapefade.png
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ShaderData {
 public:
  // Per step (columns) and row: the page's bend (x), lift (y), shade (z), 1 (w).
  static std::vector<uint8_t> Curl();
  // Per piece: where it flies (x, y, z) and how far it turns (w), as half floats.
  static std::vector<uint8_t> Smash();
  // 128 x 128 grey value noise, and a soft-edged round mask.
  static std::vector<uint8_t> DissolvePng();
  static std::vector<uint8_t> ShapeFadePng();
  // Each file through a temporary name and a rename; false with the reason.
  static bool WriteAll(const std::string& dir, std::string& error);
};

}  // namespace engine
