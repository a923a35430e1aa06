// Raw images: a texture and the UV rect shown of it.
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

// Draws one textured quad: the setters mark what must be rebuilt, mainTexture picks the texture,
// and OnPopulateMesh emits the corners with the UV rect's edges.
void RawImage::set_texture(Texture* texture) {
  if (m_texture.get() == texture) return;
  m_texture = texture;
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::set_uvRect(Rect rect) {
  if (m_uv_rect == rect) return;
  m_uv_rect = rect;
  // The UVs live in the vertices, so the material stays valid.
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  const Texture* t = m_texture.get();
  if (t == nullptr) return;
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  // With both anchors at one point, sizeDelta is the size itself rather than a difference from the
  // parent's size.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta({std::round(static_cast<float>(t->width()) * m_uv_rect.width),
                     std::round(static_cast<float>(t->height()) * m_uv_rect.height)});
  SetAllDirty();
}

// The image's own texture wins, then the material's, then plain white, so a RawImage without a
// picture shows as a solid rect in its colour.
Texture* RawImage::mainTexture() const {
  if (Texture* t = m_texture.get()) return t;
  if (const Material* m = material(); m != nullptr)
    if (Texture* t = m->GetTexture("_MainTex")) return t;
  return whiteTexture();
}

void RawImage::RegisterComponentType() {
  ComponentType::Register<RawImage>("RawImage").Base<Graphic>().Field("uvRect", &RawImage::m_uv_rect);
}

}  // namespace engine

namespace engine {

// The corners run bottom left, top left, top right, bottom right, and the two triangles share the
// diagonal from 0 to 2. The fixed indices count on these being the first vertices in vh.
void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const Vector4 d = GetDrawingDimensions();
  const Rect r = m_uv_rect;
  const Color32 c = static_cast<Color32>(m_color);
  vh.AddVert({d.x, d.y, 0}, c, {r.xMin(), r.yMin()});
  vh.AddVert({d.x, d.w, 0}, c, {r.xMin(), r.yMax()});
  vh.AddVert({d.z, d.w, 0}, c, {r.xMax(), r.yMax()});
  vh.AddVert({d.z, d.y, 0}, c, {r.xMax(), r.yMin()});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
