// The outline effect's quads, texture rectangles and shared materials.
#include "ui/OutlineExpand2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/assets/Shader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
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

// The lengths of two edges from their squares, and 1 / length (0 for a zero edge): one
// packed square root and one packed division, the same numbers as two of each.
void Lengths(float qa, float qb, float (&len)[2], float (&inv)[2]) {
#if defined(__SSE2__)
  const __m128 l = _mm_sqrt_ps(_mm_setr_ps(qa, qb, 1, 1));
  const __m128 i = _mm_div_ps(_mm_set1_ps(1), l);
  alignas(16) float lv[4], iv[4];
  _mm_store_ps(lv, l);
  _mm_store_ps(iv, i);
  len[0] = lv[0], len[1] = lv[1];
  inv[0] = lv[0] > 0 ? iv[0] : 0, inv[1] = lv[1] > 0 ? iv[1] : 0;
#else
  len[0] = std::sqrt(qa), len[1] = std::sqrt(qb);
  inv[0] = len[0] > 0 ? 1 / len[0] : 0, inv[1] = len[1] > 0 ? 1 / len[1] : 0;
#endif
}

// Grows one triangle (three vertices) by w on each side, moving its first texture
// coordinates along with it, and gives each vertex the triangle's texture rectangle.
void Grow(engine::UIVertex* v, float w) {
  const float x1 = v[0].position.x, y1 = v[0].position.y, x2 = v[1].position.x, y2 = v[1].position.y;
  const float x3 = v[2].position.x, y3 = v[2].position.y;
  const float cx = (std::min(std::min(x1, x2), x3) + std::max(std::max(x1, x2), x3)) / 2;
  const float cy = (std::min(std::min(y1, y2), y3) + std::max(std::max(y1, y2), y3)) / 2;

  // Edge X is the more horizontal of the first two edges (a unit vector's |x|; a zero edge
  // counts as 0).
  const float e21x = x2 - x1, e21y = y2 - y1, e32x = x3 - x2, e32y = y3 - y2;
  float len[2], inv[2];
  Lengths(e21x * e21x + e21y * e21y, e32x * e32x + e32y * e32y, len, inv);
  const float l21 = len[0], l32 = len[1];
  // |e21.x| / l21 > |e32.x| / l32, cross-multiplied to keep divisions off the path.
  const bool first_is_x = l21 > 0 && (l32 > 0 ? std::fabs(e21x) * l32 > std::fabs(e32x) * l21 : e21x != 0);
  const float t21x = v[1].uv0.x - v[0].uv0.x, t21y = v[1].uv0.y - v[0].uv0.y;
  const float t32x = v[2].uv0.x - v[1].uv0.x, t32y = v[2].uv0.y - v[1].uv0.y;
  // Per unit of x and of y: the edge's texture step over its length, signed by the edge's
  // direction; a degenerate edge adds no texture offset.
  const float inv_x = first_is_x ? inv[0] : inv[1], inv_y = first_is_x ? inv[1] : inv[0];
  const float kx = (first_is_x ? e21x : e32x) > 0 ? inv_x : -inv_x;
  const float ky = (first_is_x ? e32y : e21y) > 0 ? inv_y : -inv_y;
  const float pxx = (first_is_x ? t21x : t32x) * kx, pxy = (first_is_x ? t21y : t32y) * kx;
  const float pyx = (first_is_x ? t32x : t21x) * ky, pyy = (first_is_x ? t32y : t21y) * ky;

  const engine::Vector4 lower_left{std::min(std::min(v[0].uv0.x, v[1].uv0.x), v[2].uv0.x),
                                   std::min(std::min(v[0].uv0.y, v[1].uv0.y), v[2].uv0.y), 0, 0};
  const engine::Vector4 upper_right{std::max(std::max(v[0].uv0.x, v[1].uv0.x), v[2].uv0.x),
                                    std::max(std::max(v[0].uv0.y, v[1].uv0.y), v[2].uv0.y), 0, 0};
  for (int i = 0; i < 3; ++i) {
    engine::UIVertex& vert = v[i];
    const float dx = vert.position.x > cx ? w : -w;
    const float dy = vert.position.y > cy ? w : -w;
    vert.position.x += dx;
    vert.position.y += dy;
    vert.uv0.x += pxx * dx + pyx * dy;
    vert.uv0.y += pxy * dx + pyy * dy;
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

  // Quads (and any indices that allow it) become the grown triangle list in place: each
  // vertex is written once, into memory just read.
  const float w = outlineWidth;
  if (vh.StreamTrianglesInPlace([w](engine::UIVertex* tri) { Grow(tri, w); })) return;
  // Otherwise through the scratch list, which then becomes the helper's vertices (no copy
  // back) and the old vertices' storage the next scratch list. Indices past the vertices are
  // skipped; the triangles are every three of the rest, and a last incomplete one is kept as
  // it was.
  std::vector<engine::UIVertex>& list = m_VertexList();
  const std::vector<engine::UIVertex>& verts = vh.vertices();
  const engine::UIVertex* from = verts.data();
  const size_t count = verts.size();
  list.clear();
  list.reserve(vh.indices().size());
  uint32_t tri[3];
  int have = 0;
  for (uint32_t i : vh.indices()) {
    if (i >= count) continue;
    tri[have++] = i;
    if (have == 3) {
      for (uint32_t k : tri) list.push_back(from[k]);
      Grow(&list[list.size() - 3], w);
      have = 0;
    }
  }
  for (int k = 0; k < have; ++k) list.push_back(from[tri[k]]);
  vh.SwapUIVertexTriangleStream(list);
}

void OutlineExpand2D::RegisterComponentType() {
  engine::ComponentType::Register<OutlineExpand2D>("OutlineExpand2D")
      .Field("outlineColor", &OutlineExpand2D::outlineColor)
      .Field("outlineWidth", &OutlineExpand2D::outlineWidth)
      .Field("outlineWidthForRendering", &OutlineExpand2D::outlineWidthForRendering);
}
