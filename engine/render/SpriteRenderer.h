// A renderer that shows one sprite in the scene, tinted and optionally flipped.
//
//   auto* sr = go->AddComponent<engine::SpriteRenderer>();
//   sr->set_sprite(sprite);            // its rectangle, pivot and pixels per unit size the quad
//   sr->set_color({1, 1, 1, 0.5f});
//   sr->set_sortingOrder(3);
// Without a material of its own it draws with "Sprite/Default".
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteRef.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  ~SpriteRenderer() override;

  Sprite* sprite() const { return m_sprite.get(); }
  void set_sprite(Sprite* sprite) { m_sprite = sprite; }
  // The sprite's name as scene data holds it (kept when no sprite of that name was found).
  std::string spriteName() const { return m_sprite.name(); }
  Color color() const { return m_color; }
  void set_color(Color color) { m_color = color; }
  bool flipX() const { return m_flip_x; }
  void set_flipX(bool value) { m_flip_x = value; }
  bool flipY() const { return m_flip_y; }
  void set_flipY(bool value) { m_flip_y = value; }

  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, std::vector<DrawRequest>& out) override;

  static void RegisterComponentType();

 private:
  SpriteRef m_sprite;
  Color m_color{1, 1, 1, 1};
  bool m_flip_x = false;
  bool m_flip_y = false;
  std::unique_ptr<Mesh> m_mesh;
  ShaderPropertySheet m_sheet;
};

}  // namespace engine
