// Sprites keep a handle to their texture, so a destroyed texture reads as none.
#include "engine/assets/Sprite.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                       float pixels_per_unit, std::string name) {
  std::unique_ptr<Sprite> sprite(new Sprite(std::move(name)));
  sprite->m_texture = texture;
  sprite->m_rect = rect;
  sprite->m_pivot = {pivot.x * rect.width, pivot.y * rect.height};
  sprite->m_pixels_per_unit = pixels_per_unit > 0 ? pixels_per_unit : 100.0f;
  return sprite;
}

}  // namespace engine
