// A cube texture: six square faces of RGBA8 pixels.
//
//   engine::Cubemap cube(64, engine::TextureFormat::RGBA32, false);
//   cube.SetPixel(engine::CubemapFace::PositiveX, 0, 0, engine::Color{1, 0, 0, 1});
//   cube.Apply();                       // uploaded on next use
//   camera->RenderToCubemap(&cube);     // or drawn into by a camera
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine {

enum class CubemapFace { PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4, NegativeZ = 5 };

class Cubemap : public Texture {
 public:
  Cubemap(int size, TextureFormat format, bool mipChain, std::string name = {});
  TextureDimension dimension() const override { return TextureDimension::Cube; }

  // Coordinates are clamped; colours are stored as 8-bit.
  Color GetPixel(CubemapFace face, int x, int y) const;
  void SetPixel(CubemapFace face, int x, int y, Color color);
  const std::vector<uint8_t>& face(CubemapFace f) const { return m_faces[static_cast<int>(f)]; }
  bool mipChain() const { return m_mip_chain; }
  void Apply() { Touch(); }

 private:
  bool m_mip_chain;
  std::array<std::vector<uint8_t>, 6> m_faces;
};

}  // namespace engine
