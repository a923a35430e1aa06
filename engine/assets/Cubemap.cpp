// Cube faces as six RGBA8 buffers.
#include "engine/assets/Cubemap.h"

#include <algorithm>

namespace engine {

Cubemap::Cubemap(int size, TextureFormat, bool mipChain, std::string name)
    : Texture(size, size, std::move(name)), m_mip_chain(mipChain) {
  for (auto& f : m_faces) f.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
}

Color Cubemap::GetPixel(CubemapFace face, int x, int y) const {
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  const uint8_t* p = m_faces[static_cast<int>(face)].data() + (static_cast<size_t>(y) * m_width + x) * 4;
  return static_cast<Color>(Color32{p[0], p[1], p[2], p[3]});
}

void Cubemap::SetPixel(CubemapFace face, int x, int y, Color color) {
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  uint8_t* p = m_faces[static_cast<int>(face)].data() + (static_cast<size_t>(y) * m_width + x) * 4;
  const Color32 c = static_cast<Color32>(color);
  p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

}  // namespace engine
