// A UI image: a sprite drawn simple, sliced, tiled or filled, with native sizing.
//
//   auto* image = go->AddComponent<engine::Image>();
//   image->set_sprite(sprite);          // a 200 x 100 pixel sprite at 100 pixels per unit
//   image->SetNativeSize();             // sizeDelta (200, 100) under a canvas of 100 ppu
//   image->set_type(engine::Image::Type::Filled);
//   image->set_fillAmount(1.5f);        // 1: clamped to 0..1
//
// Native size: the active sprite's rect divided by pixelsPerUnit(), which is the sprite's
// pixels per unit over the canvas's reference pixels per unit (100 without a canvas), so a
// sprite at 100 pixels per unit is one UI unit per pixel.
#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/EnumFieldTraits.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/assets/SpriteRef.h"

namespace engine {

class Image : public MaskableGraphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  Image() = default;

  Sprite* sprite() const { return m_sprite.get(); }
  void set_sprite(Sprite* sprite);
  // Shown instead of sprite while set.
  Sprite* overrideSprite() const { return m_override_sprite.get(); }
  void set_overrideSprite(Sprite* sprite);
  Sprite* activeSprite() const;
  // The sprite's name as scene data holds it (kept when no sprite of that name was found).
  std::string spriteName() const { return m_sprite.name(); }

  Type type() const { return m_type; }
  void set_type(Type type);
  bool preserveAspect() const { return m_preserve_aspect; }
  void set_preserveAspect(bool value);
  bool fillCenter() const { return m_fill_center; }
  void set_fillCenter(bool value);
  FillMethod fillMethod() const { return m_fill_method; }
  void set_fillMethod(FillMethod method);
  float fillAmount() const { return m_fill_amount; }
  // Clamped to 0..1.
  void set_fillAmount(float amount);
  bool fillClockwise() const { return m_fill_clockwise; }
  void set_fillClockwise(bool value);
  int fillOrigin() const { return m_fill_origin; }
  void set_fillOrigin(int origin);
  // Touches on sprite pixels with a lower alpha miss the image (0: every touch hits).
  float alphaHitTestMinimumThreshold() const { return m_alpha_hit_threshold; }
  void set_alphaHitTestMinimumThreshold(float threshold) { m_alpha_hit_threshold = threshold; }

  float pixelsPerUnit() const;
  // Sizes the rect to the active sprite (anchors collapse to anchorMin); nothing without one.
  void SetNativeSize();
  // The native size along each axis, 0 without a sprite.
  float preferredWidth() const;
  float preferredHeight() const;

  Texture2D* mainTexture() const override;

  static void RegisterComponentType();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void SimpleMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const;
  // The sprite border b in local units, shrunk in proportion where wider than rect.
  Vector4 BorderEdges(Vector4 rect, Vector4 b) const;
  void SlicedMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const;
  void TiledMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const;
  void FilledMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const;

  SpriteRef m_sprite;
  Handle<Sprite> m_override_sprite;
  Type m_type = Type::Simple;
  bool m_preserve_aspect = false;
  bool m_fill_center = true;
  FillMethod m_fill_method = FillMethod::Radial360;
  float m_fill_amount = 1.0f;
  bool m_fill_clockwise = true;
  int m_fill_origin = 0;
  float m_alpha_hit_threshold = 0.0f;
};

template <>
struct FieldTraits<Image::Type> : EnumFieldTraits<Image::Type, 3> {};
template <>
struct FieldTraits<Image::FillMethod> : EnumFieldTraits<Image::FillMethod, 4> {};

}  // namespace engine
