// World text: generator glyph quads into a mesh, drawn with the font's atlas.
#include "engine/ui/TextMesh.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {
// Glyph pixels per world unit at character size 1.
constexpr float kPixelsPerUnit = 10.0f;
}  // namespace

// Turns a string into a mesh of glyph quads and hands it to the renderer as a draw request. Each
// setter just stores its value and marks the mesh dirty; mesh() does the rebuild on demand, and
// CollectDraws goes through mesh(), so several changes between two draws cost one rebuild. The
// constructor also listens for rebuilt font textures, since quads built earlier carry texture
// coordinates into the old atlas. The listener holds a Handle rather than a bare pointer, and the
// destructor removes it by the stored id.
TextMesh::TextMesh() {
  m_rebuilt_listener = Font::AddTextureRebuilt([h = Handle<TextMesh>(this)](Font* f) {
    if (TextMesh* t = h.get(); t != nullptr && t->font() == f) t->m_dirty = true;
  });
}

TextMesh::~TextMesh() { Font::RemoveTextureRebuilt(m_rebuilt_listener); }

void TextMesh::set_text(std::string text) {
  m_text = std::move(text);
  m_dirty = true;
}

Font* TextMesh::font() const {
  Font* f = m_font.get();
  return f != nullptr ? f : Font::defaultFont();
}

void TextMesh::set_font(Font* font) {
  m_font = font;
  m_dirty = true;
}

void TextMesh::set_fontSize(int size) {
  // Keeps the size within 1 to 300: 0 becomes 1 and 500 becomes 300.
  m_font_size = std::clamp(size, 1, 300);
  m_dirty = true;
}

void TextMesh::set_characterSize(float size) {
  m_character_size = size;
  m_dirty = true;
}

void TextMesh::set_anchor(TextAnchor anchor) {
  m_anchor = anchor;
  m_dirty = true;
}

void TextMesh::set_color(Color color) {
  m_color = color;
  m_dirty = true;
}

void TextMesh::Rebuild() {
  // Cleared before the work, so a font texture rebuild reported while the text is being generated
  // marks the mesh dirty again, and the next mesh() call lays it out anew.
  m_dirty = false;
  if (m_text.empty()) {
    // Without a mesh, mesh() returns nullptr and CollectDraws adds nothing. The material is kept
    // for later text.
    m_mesh.reset();
    return;
  }
  TextGenerationSettings s;
  s.font = font();
  s.fontSize = m_font_size;
  s.textAnchor = m_anchor;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.color = m_color;
  TextGenerator gen;
  gen.Populate(m_text, s);
  VertexHelper vh;
  // Generated positions are in pixels. At character size 0.5 the scale is 0.05, so a glyph 30
  // pixels wide becomes 1.5 units wide.
  const float scale = m_character_size / kPixelsPerUnit;
  const std::vector<UIVertex>& verts = gen.verts();
  // Four vertices make a glyph. Writing the test as q + 3 avoids the unsigned wrap-around that
  // size() - 3 would give on an empty list, and leaves out an incomplete last group.
  for (size_t q = 0; q + 3 < verts.size(); q += 4) {
    UIVertex quad[4] = {verts[q], verts[q + 1], verts[q + 2], verts[q + 3]};
    for (UIVertex& v : quad) v.position = v.position * scale;
    vh.AddUIVertexQuad(quad);
  }
  // The mesh object is created once and refilled afterwards, so its pointer stays the same across
  // rebuilds until the text becomes empty.
  if (!m_mesh) m_mesh = std::make_unique<Mesh>(gameObject() ? gameObject()->name() + " text" : "text");
  vh.FillMesh(*m_mesh);
  if (!m_material) m_material = std::make_unique<Material>("UI/Default", "TextMesh");
  // Set on each rebuild, because the font may have changed since the material was made.
  m_material->SetTexture("_MainTex", s.font->atlas());
}

Mesh* TextMesh::mesh() {
  if (m_dirty) Rebuild();
  return m_mesh.get();
}

Bounds TextMesh::bounds() const {
  if (!m_mesh) return Renderer::bounds();
  const Bounds local = m_mesh->bounds();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  Bounds out(m.MultiplyPoint3x4(lo), {0, 0, 0});
  // The bits of i pick a corner: 5 is binary 101, giving hi.x, lo.y, hi.z. Corner 0 already seeded
  // the box. Under rotation, the transformed lo and hi alone would not span the box.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

void TextMesh::CollectDraws(const Camera&, std::vector<DrawRequest>& out) {
  Mesh* drawn = mesh();
  if (drawn == nullptr) return;
  // A shared material takes precedence. Otherwise m_material is set, since a non-null mesh comes
  // from a Rebuild that also made the material.
  Material* material = sharedMaterial() != nullptr ? sharedMaterial() : m_material.get();
  const ShaderPropertySheet* block = HasPropertyBlock() ? &propertyBlock().sheet() : nullptr;
  out.push_back({drawn, transform()->localToWorldMatrix(), material, block});
}

void TextMesh::RegisterComponentType() {
  ComponentType::Register<TextMesh>("TextMesh")
      .Base<Renderer>()
      .Property<std::string>(
          "text", [](const Component& c) { return static_cast<const TextMesh&>(c).m_text; },
          [](Component& c, std::string v) { static_cast<TextMesh&>(c).set_text(std::move(v)); })
      .Property<int>(
          "fontSize", [](const Component& c) { return static_cast<const TextMesh&>(c).m_font_size; },
          [](Component& c, int v) { static_cast<TextMesh&>(c).set_fontSize(v); })
      .Property<float>(
          "characterSize", [](const Component& c) { return static_cast<const TextMesh&>(c).m_character_size; },
          [](Component& c, float v) { static_cast<TextMesh&>(c).set_characterSize(v); })
      .Property<std::string>(
          "font", [](const Component& c) { return static_cast<const TextMesh&>(c).font()->name(); },
          [](Component& c, std::string name) { static_cast<TextMesh&>(c).set_font(Font::CreateDynamic(name)); })
      .Field("anchor", &TextMesh::m_anchor)
      .Field("color", &TextMesh::m_color);
}

}  // namespace engine
