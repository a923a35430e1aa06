// Sprite renderers: registration of their scene-data fields.
#include "engine/ui/SpriteRenderer.h"

#include "engine/core/ComponentType.h"

namespace engine {

// Registers a sprite renderer's sprite, color and flip flags as named scene-data fields, with
// Renderer as the base type they add to.
void SpriteRenderer::RegisterComponentType() {
  ComponentType::Register<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::m_sprite)
      .Field("color", &SpriteRenderer::m_color)
      .Field("flipX", &SpriteRenderer::m_flip_x)
      .Field("flipY", &SpriteRenderer::m_flip_y);
}

}  // namespace engine
