// The outline effect's quads, texture rectangles and shared materials.
#include "ui/OutlineExpand2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/Shader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Canvas.h"

namespace {

std::vector<OutlineExpand2DMaterialInstance>& Records() {
  static std::vector<OutlineExpand2DMaterialInstance> records;
  return records;
}

// The scratch triangle list every rebuild reuses, so rebuilding allocates nothing once it
// has grown to the largest text.
std::vector<engine::UIVertex>& m_VertexList() {
  static std::vector<engine::UIVertex> list;
  return list;
}

engine::Vector2 XY(const engine::Vector4& v) { return {v.x, v.y}; }

// Grows one triangle (three vertices) by w on each side, moving its first texture
// coordinates along with it, and gives each vertex the triangle's texture rectangle.
void Grow(engine::UIVertex* v, float w) {
  using engine::Vector2;
  const Vector2 p1{v[0].position.x, v[0].position.y};
  const Vector2 p2{v[1].position.x, v[1].position.y};
  const Vector2 p3{v[2].position.x, v[2].position.y};
  const Vector2 t1 = XY(v[0].uv0), t2 = XY(v[1].uv0), t3 = XY(v[2].uv0);
  const Vector2 c{(std::min(std::min(p1.x, p2.x), p3.x) + std::max(std::max(p1.x, p2.x), p3.x)) / 2,
                  (std::min(std::min(p1.y, p2.y), p3.y) + std::max(std::max(p1.y, p2.y), p3.y)) / 2};

  // Edge X is the more horizontal of the first two edges (a unit vector's |x|; a zero edge
  // counts as 0).
  const Vector2 e21 = p2 - p1, e32 = p3 - p2;
  const float l21 = e21.magnitude(), l32 = e32.magnitude();
  // |e21.x| / l21 > |e32.x| / l32, cross-multiplied to keep divisions off the path.
  const bool first_is_x = l21 > 0 && (l32 > 0 ? std::fabs(e21.x) * l32 > std::fabs(e32.x) * l21 : e21.x != 0);
  const Vector2 edge_x = first_is_x ? e21 : e32, edge_y = first_is_x ? e32 : e21;
  const float len_x = first_is_x ? l21 : l32, len_y = first_is_x ? l32 : l21;
  const Vector2 step_x = first_is_x ? t2 - t1 : t3 - t2, step_y = first_is_x ? t3 - t2 : t2 - t1;
  // A degenerate edge adds no texture offset rather than a division by zero.
  const float sx = edge_x.x > 0 ? 1.0f : -1.0f, sy = edge_y.y > 0 ? 1.0f : -1.0f;
  const Vector2 per_x = len_x > 0 ? step_x * (sx / len_x) : Vector2{0, 0};
  const Vector2 per_y = len_y > 0 ? step_y * (sy / len_y) : Vector2{0, 0};

  const engine::Vector4 lower_left{std::min(std::min(t1.x, t2.x), t3.x), std::min(std::min(t1.y, t2.y), t3.y), 0, 0};
  const engine::Vector4 upper_right{std::max(std::max(t1.x, t2.x), t3.x), std::max(std::max(t1.y, t2.y), t3.y), 0, 0};
  for (int i = 0; i < 3; ++i) {
    engine::UIVertex& vert = v[i];
    const float dx = vert.position.x > c.x ? w : -w;
    const float dy = vert.position.y > c.y ? w : -w;
    vert.position.x += dx;
    vert.position.y += dy;
    vert.uv0.x += per_x.x * dx + per_y.x * dy;
    vert.uv0.y += per_x.y * dx + per_y.y * dy;
    vert.uv1 = lower_left;
    vert.uv2 = upper_right;
  }
}

}  // namespace

const std::vector<OutlineExpand2DMaterialInstance>& OutlineExpand2D::outlineExpand2DMaterialMgr() {
  return Records();
}

engine::Material* OutlineExpand2D::GetMaterial(engine::Color color, float width) {
  for (const OutlineExpand2DMaterialInstance& r : Records()) {
    if (r.outlineColor == color && std::fabs(r.outlineWidth - width) <= 0.1f) return r.material;
  }
  engine::ShaderLibrary::EnsureBuiltins();
  static std::vector<std::unique_ptr<engine::Material>> owned;
  owned.push_back(std::make_unique<engine::Material>(engine::Shader::Find("UI/Default-Outline"), "UI/Default-Outline"));
  Records().push_back({color, width, owned.back().get()});
  return owned.back().get();
}

engine::Text* OutlineExpand2D::text() {
  if (!m_looked_up) {
    m_looked_up = true;
    mText = GetComponent<engine::Text>();
  }
  return mText.get();
}

void OutlineExpand2D::Start() {
  outlineWidthForRendering = outlineWidth;
  engine::Text* t = text();
  if (t == nullptr) return;
  if (engine::Canvas* canvas = t->canvas()) {
    const int wanted = engine::kShaderChannelTexCoord1 | engine::kShaderChannelTexCoord2;
    if ((canvas->additionalShaderChannels() & wanted) != wanted)
      canvas->set_additionalShaderChannels(canvas->additionalShaderChannels() | wanted);
  }
  t->set_material(GetMaterial(outlineColor, outlineWidthForRendering));
  if (engine::Material* m = t->material()) {
    m->SetColor("_OutlineColor", outlineColor);
    m->SetFloat("_OutlineWidth", outlineWidthForRendering);
    t->SetVerticesDirty();
  }
}

void OutlineExpand2D::ModifyMesh(engine::VertexHelper& vh) {
  if (engine::Text* t = text()) {
    // The shader's width follows best fit; halves go to the even tenth.
    const int size = t->fontSize();
    const float ratio =
        size != 0 ? static_cast<float>(t->cachedTextGenerator().fontSizeUsedForBestFit()) / static_cast<float>(size)
                  : 1.0f;
    outlineWidthForRendering = std::nearbyint(outlineWidth * ratio * 10.0f) / 10.0f;
    // The material is shared: the text rebuilt last sets the width for all of them.
    if (engine::Material* m = t->material()) m->SetFloat("_OutlineWidth", outlineWidthForRendering);
  }

  // The triangle list is copied into the scratch list and each triangle grown as soon as
  // its third vertex is in: one pass over the vertices instead of two.
  std::vector<engine::UIVertex>& list = m_VertexList();
  const std::vector<engine::UIVertex>& verts = vh.vertices();
  list.clear();
  list.reserve(vh.indices().size());
  for (uint32_t i : vh.indices()) {
    if (i >= verts.size()) continue;
    list.push_back(verts[i]);
    if (list.size() % 3 == 0) Grow(&list[list.size() - 3], outlineWidth);
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(list);
}

void OutlineExpand2D::RegisterComponentType() {
  engine::ComponentType::Register<OutlineExpand2D>("OutlineExpand2D")
      .Field("outlineColor", &OutlineExpand2D::outlineColor)
      .Field("outlineWidth", &OutlineExpand2D::outlineWidth)
      .Field("outlineWidthForRendering", &OutlineExpand2D::outlineWidthForRendering);
}
