// A full-rect dimming layer with a rectangular hole, and a nine-slice sprite border drawn
// along the inside of the hole's edge: it points the player at one control.
//
//   auto* mask = go->AddComponent<DynamicMask>();     // under a canvas, on a 1280 x 720 rect
//   mask->center = {0, 0};  mask->size = {200, 100};   // the hole; drawn at the next rebuild
//   mask->SetVerticesDirty();
//   // mesh: 12 frame vertices (8 triangles), then 9 border quads of 4 vertices each
#pragma once

#include "engine/assets/SpriteRef.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MaskableGraphic.h"

class DynamicMask : public engine::MaskableGraphic {
 public:
  engine::Vector2 center{0, 0};
  engine::Vector2 size{10, 100};
  // The border's width in local units and, at the same time, in sprite pixels.
  float borderSize = 30;
  engine::Vector2 srcImageSize{256, 256};

  engine::Sprite* sprite() const { return m_Sprite.get(); }
  void set_sprite(engine::Sprite* sprite);
  // The sprite's texture, or the white texture without a sprite.
  engine::Texture2D* mainTexture() const override;
  // The sprite's pixels per unit (100 without one) over the canvas's reference (100 without).
  float pixelsPerUnit() const;

  static void RegisterComponentType();

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::SpriteRef m_Sprite;
};
