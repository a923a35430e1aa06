// The device copies of textures: uploads Texture2D and Cubemap pixels when they changed and
// answers the GL texture to sample for any texture.
#pragma once

#include "engine/assets/Texture.h"

namespace engine {

struct BoundTexture {
  unsigned target = 0;   // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP; 0 for none
  unsigned name = 0;
};

class DeviceTextures {
 public:
  // Uploads as needed; a texture that cannot be used answers the white (or black) default.
  static BoundTexture Resolve(Texture* texture);
  // The stand-ins for missing textures: "white", "black", "grey", "bump".
  static BoundTexture Default(const std::string& kind);
  // Applies wrap, filter and aniso of texture to the bound GL texture.
  static void ApplySampling(const Texture& texture, unsigned target, bool mipmaps);
};

}  // namespace engine
