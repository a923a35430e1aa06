// A sprite: a rectangle of a texture with a pivot, measured in pixels, and its scale.
//
//   engine::Sprite* s = engine::Sprite::Create(tex, {0, 0, 200, 100}, {0.25f, 0.25f}, 100);
//   s->pivot();         // (50, 25): pixels from the rectangle's bottom-left corner
//   s->boundsSize();    // (2, 1): the rectangle in world units
// The caller owns what Create returns.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Sprite : public Object {
 public:
  // pivot is given relative to the rectangle (0..1 on each axis); pixels_per_unit <= 0
  // becomes 100.
  static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                        float pixels_per_unit = 100.0f, std::string name = {});

  Texture2D* texture() const { return m_texture.get(); }
  Rect rect() const { return m_rect; }
  Vector2 pivot() const { return m_pivot; }
  float pixelsPerUnit() const { return m_pixels_per_unit; }
  // Slicing borders in pixels: left, bottom, right, top.
  Vector4 border() const { return m_border; }
  void set_border(Vector4 border) { m_border = border; }
  Vector2 boundsSize() const {
    return {m_rect.width / m_pixels_per_unit, m_rect.height / m_pixels_per_unit};
  }

 private:
  explicit Sprite(std::string name) : Object(std::move(name)) {}

  Handle<Texture2D> m_texture;
  Rect m_rect;
  Vector2 m_pivot;
  float m_pixels_per_unit = 100.0f;
  Vector4 m_border;
};

}  // namespace engine
