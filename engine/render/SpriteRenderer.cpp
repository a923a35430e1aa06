// Sprite renderers: a quad of the sprite's rectangle, coloured by vertex.
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() = default;

Bounds SpriteRenderer::bounds() const {
  Sprite* s = sprite();
  if (s == nullptr) return Renderer::bounds();
  const Vector2 size = s->boundsSize();
  return Bounds(transform()->position(), {size.x, size.y, 0});
}

void SpriteRenderer::CollectDraws(const Camera&, std::vector<DrawRequest>& out) {
  Sprite* s = sprite();
  // Without a sprite nothing is requested, and neither mesh nor sheet is touched.
  if (s == nullptr) return;
  // One material shared by all sprite renderers that have none of their own, created on first need
  // and never freed.
  static Material* const fallback = new Material(std::string_view("Sprite/Default"), "Sprites-Default");
  Material* material = sharedMaterial() ? sharedMaterial() : fallback;
  // Created once, then refilled on every call.
  if (!m_mesh) m_mesh = std::make_unique<Mesh>("Sprite");
  const Rect r = s->rect();
  const float ppu = s->pixelsPerUnit();
  // Rectangle and pivot are in pixels: 64 wide with pivot x 32 at 100 pixels per unit spans -0.32
  // to 0.32.
  const float x0 = -s->pivot().x / ppu, y0 = -s->pivot().y / ppu;
  const float x1 = x0 + r.width / ppu, y1 = y0 + r.height / ppu;
  const Texture2D* tex = s->texture();
  // A missing texture counts as 1 by 1, which keeps the divisions below defined.
  const float tw = tex ? static_cast<float>(tex->width()) : 1.0f, th = tex ? static_cast<float>(tex->height()) : 1.0f;
  float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
  // Flipping swaps texture coordinates and leaves the corners alone, so the pivot and the triangle
  // winding stay put.
  if (m_flip_x) std::swap(u0, u1);
  if (m_flip_y) std::swap(v0, v1);
  m_mesh->set_vertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
  m_mesh->set_uv({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  m_mesh->set_colors({m_color, m_color, m_color, m_color});
  if (m_mesh->triangles().empty()) m_mesh->set_triangles({0, 1, 2, 2, 3, 0});
  m_sheet = propertyBlock().sheet();
  // A _MainTex set in the renderer's property block wins over the sprite's texture.
  if (!m_sheet.Has(Shader::PropertyToID("_MainTex")))
    m_sheet.SetTexture(Shader::PropertyToID("_MainTex"), s->texture());
  // The request points at m_mesh and m_sheet, so this renderer must outlive its use, and another
  // call rewrites both.
  out.push_back({m_mesh.get(), transform()->localToWorldMatrix(), material, &m_sheet});
}

void SpriteRenderer::RegisterComponentType() {
  ComponentType::Register<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::m_sprite)
      .Field("color", &SpriteRenderer::m_color)
      .Field("flipX", &SpriteRenderer::m_flip_x)
      .Field("flipY", &SpriteRenderer::m_flip_y);
}

}  // namespace engine
