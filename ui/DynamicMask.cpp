// The dimming frame around the hole and the border inside it.
#include "ui/DynamicMask.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

// Builds one mesh in two parts: a frame of four strips from the rect's edges to the hole, then
// nine quads that fill the hole. OnPopulateMesh reads the public fields each time it runs, so a
// plain write to one of them stays unseen until the vertices are marked dirty, while set_sprite
// does its own marking. Both parts draw with the one texture that mainTexture returns.
void DynamicMask::set_sprite(engine::Sprite* sprite) {
  m_Sprite = sprite;
  SetAllDirty();
}

engine::Texture2D* DynamicMask::mainTexture() const {
  engine::Sprite* s = m_Sprite.get();
  return s != nullptr && s->texture() != nullptr ? s->texture() : whiteTexture();
}

float DynamicMask::pixelsPerUnit() const {
  const engine::Sprite* s = m_Sprite.get();
  const float sprite_ppu = s != nullptr ? s->pixelsPerUnit() : 100.0f;
  const engine::Canvas* c = canvas();
  const float reference = c != nullptr ? c->referencePixelsPerUnit() : 100.0f;
  // A reference of 0 or below would spoil the division, so 100 stands in for it. A sprite of 200
  // over a reference of 50 gives 4.
  return reference > 0 ? sprite_ppu / reference : sprite_ppu / 100.0f;
}

void DynamicMask::OnPopulateMesh(engine::VertexHelper& vh) {
  using engine::Vector2;
  using engine::Vector3;
  vh.Clear();
  engine::RectTransform* rt = rectTransform();
  const engine::Rect r = rt->rect();
  const Vector2 pivot = rt->pivot();
  // Local coordinates start at the pivot: a width of 400 with pivot.x 0.5 runs from -200 to 200.
  // The hole's centre is measured from that same point.
  const float L = -pivot.x * r.width, B = -pivot.y * r.height;
  const float R = (1 - pivot.x) * r.width, T = (1 - pivot.y) * r.height;
  // Nothing clamps the hole to the rect, so hl can lie left of L when size is larger than the
  // rect.
  const float hl = center.x - size.x / 2, hb = center.y - size.y / 2;
  const float hr = center.x + size.x / 2, ht = center.y + size.y / 2;
  const engine::Color32 color = static_cast<engine::Color32>(m_color);

  // The frame: four strips around the hole over twelve shared corners.
  const Vector2 frame[12] = {{L, B},   {L, T},   {hl, T},  {hl, ht}, {hl, hb}, {hl, B},
                             {hr, B},  {hr, hb}, {hr, ht}, {hr, T},  {R, T},   {R, B}};
  for (const Vector2& p : frame) vh.AddVert(Vector3{p.x, p.y, 0}, color, {0, 0});
  // Two triangles per strip, in the order left, top, right, bottom. The numbers index the frame
  // array, so its order and this table must change together.
  static constexpr int kFrameTriangles[8][3] = {{0, 1, 2}, {0, 2, 5}, {2, 3, 9}, {3, 8, 9},
                                                {6, 9, 10}, {6, 10, 11}, {4, 5, 7}, {5, 6, 7}};
  for (const auto& t : kFrameTriangles) vh.AddTriangle(t[0], t[1], t[2]);

  // The border: nine slices over the whole texture; the centre is all but transparent so
  // the hole stays see-through while its area still belongs to the mesh.
  const float s = borderSize;
  // A border of 30 on a 256 pixel image takes 30 / 256, about 0.117, at each end of the texture
  // and leaves the middle to the stretched slices.
  const float u = s / srcImageSize.x, v = s / srcImageSize.y;
  struct Slice {
    float x0, x1, y0, y1, u0, u1, v0, v1;
  };
  const Slice slices[9] = {
      {hl, hl + s, hb, hb + s, 0, u, 0, v},                  // lower-left corner
      {hl + s, hr - s, hb, hb + s, u, 1 - u, 0, v},          // lower edge
      {hr - s, hr, hb, hb + s, 1 - u, 1, 0, v},              // lower-right corner
      {hr - s, hr, hb + s, ht - s, 1 - u, 1, v, 1 - v},      // right edge
      {hr - s, hr, ht - s, ht, 1 - u, 1, 1 - v, 1},          // upper-right corner
      {hl + s, hr - s, ht - s, ht, u, 1 - u, 1 - v, 1},      // upper edge
      {hl, hl + s, ht - s, ht, 0, u, 1 - v, 1},              // upper-left corner
      {hl, hl + s, hb + s, ht - s, 0, u, v, 1 - v},          // left edge
      {hl + s, hr - s, hb + s, ht - s, u, 1 - u, v, 1 - v},  // centre
  };
  for (int i = 0; i < 9; ++i) {
    const Slice& q = slices[i];
    // The index picks out the centre, so that slice must stay last in the array. Color32 channels
    // are bytes, which makes this alpha 1 of 255.
    const engine::Color32 c = i == 8 ? engine::Color32{1, 1, 1, 1} : color;
    engine::UIVertex quad[4];
    const float corners[4][4] = {{q.x0, q.y0, q.u0, q.v0}, {q.x1, q.y0, q.u1, q.v0},
                                 {q.x1, q.y1, q.u1, q.v1}, {q.x0, q.y1, q.u0, q.v1}};
    for (int k = 0; k < 4; ++k) {
      // Starting from simpleVert gives defined values to the vertex fields that are not set below.
      quad[k] = engine::UIVertex::simpleVert;
      quad[k].position = {corners[k][0], corners[k][1], 0};
      quad[k].color = c;
      quad[k].uv0 = {corners[k][2], corners[k][3], 0, 0};
    }
    vh.AddUIVertexQuad(quad);
  }
}

void DynamicMask::RegisterComponentType() {
  engine::ComponentType::Register<DynamicMask>("DynamicMask")
      .Base<engine::Graphic>()
      .Field("center", &DynamicMask::center)
      .Field("size", &DynamicMask::size)
      .Field("borderSize", &DynamicMask::borderSize)
      .Field("srcImageSize", &DynamicMask::srcImageSize)
      .Field("m_Sprite", &DynamicMask::m_Sprite);
}
