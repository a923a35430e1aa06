// The coloured thing a colour or alpha tween drives: the first of a UI graphic, a sprite
// renderer, the renderer's own material, (for colours) a light, and a UI graphic among the
// children. Looked up once.
//
//   ColorTarget target;
//   target.Find(go, /*lights=*/true);
//   engine::Color c;
//   if (target.Get(c)) target.Set({c.r, c.g, c.b, 0.5f});
#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace Pelkar::UI {

// A material's main colour, as the renderer's shaders name it.
inline constexpr const char* kMainColor = "_Color";

class ColorTarget {
 public:
  void Find(engine::GameObject* go, bool lights);
  // False (c untouched) when there is no target.
  bool Get(engine::Color& c) const;
  void Set(engine::Color c);

 private:
  engine::Handle<engine::Graphic> m_graphic;
  engine::Handle<engine::SpriteRenderer> m_sprite;
  engine::Handle<engine::Material> m_material;
  engine::Handle<engine::Light> m_light;
};

}  // namespace Pelkar::UI
