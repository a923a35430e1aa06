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

// Edge lengths from their squares, in place, and 1 / length (0 for a zero edge): four at a
// time, the same numbers as one at a time.
void Lengths(float* len, float* inv, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128 l = _mm_sqrt_ps(_mm_loadu_ps(len + i));
    _mm_storeu_ps(len + i, l);
    _mm_storeu_ps(inv + i, _mm_and_ps(_mm_div_ps(_mm_set1_ps(1), l), _mm_cmpgt_ps(l, _mm_setzero_ps())));
  }
#endif
  for (; i < n; ++i) {
    len[i] = std::sqrt(len[i]);
    inv[i] = len[i] > 0 ? 1 / len[i] : 0;
  }
}

// The squared lengths of a triangle's first two edges (2 - 1 and 3 - 2).
void EdgeSquares(const engine::UIVertex& a, const engine::UIVertex& b, const engine::UIVertex& c, float* q) {
  const float e21x = b.position.x - a.position.x, e21y = b.position.y - a.position.y;
  const float e32x = c.position.x - b.position.x, e32y = c.position.y - b.position.y;
  q[0] = e21x * e21x + e21y * e21y;
  q[1] = e32x * e32x + e32y * e32y;
}

// What growing one triangle takes: its centre, the texture offset per unit of x and of y, and
// its texture rectangle.
struct Growth {
  float cx, cy;
  float pxx, pxy, pyx, pyy;
  float lo_x, lo_y, hi_x, hi_y;
};

// len and inv: the first two edges' lengths and their inverses (Lengths).
Growth Measure(const engine::UIVertex& a, const engine::UIVertex& b, const engine::UIVertex& c, const float* len,
               const float* inv) {
  Growth g;
  const float x1 = a.position.x, y1 = a.position.y, x2 = b.position.x, y2 = b.position.y;
  const float x3 = c.position.x, y3 = c.position.y;
  g.cx = (std::min(std::min(x1, x2), x3) + std::max(std::max(x1, x2), x3)) / 2;
  g.cy = (std::min(std::min(y1, y2), y3) + std::max(std::max(y1, y2), y3)) / 2;

  // Edge X is the more horizontal of the first two edges (a unit vector's |x|; a zero edge
  // counts as 0).
  const float e21x = x2 - x1, e21y = y2 - y1, e32x = x3 - x2, e32y = y3 - y2;
  const float l21 = len[0], l32 = len[1];
  // |e21.x| / l21 > |e32.x| / l32, cross-multiplied to keep divisions off the path.
  const bool first_is_x = l21 > 0 && (l32 > 0 ? std::fabs(e21x) * l32 > std::fabs(e32x) * l21 : e21x != 0);
  const float t21x = b.uv0.x - a.uv0.x, t21y = b.uv0.y - a.uv0.y;
  const float t32x = c.uv0.x - b.uv0.x, t32y = c.uv0.y - b.uv0.y;
  // Per unit of x and of y: the edge's texture step over its length, signed by the edge's
  // direction; a degenerate edge adds no texture offset.
  const float inv_x = first_is_x ? inv[0] : inv[1], inv_y = first_is_x ? inv[1] : inv[0];
  const float kx = (first_is_x ? e21x : e32x) > 0 ? inv_x : -inv_x;
  const float ky = (first_is_x ? e32y : e21y) > 0 ? inv_y : -inv_y;
  g.pxx = (first_is_x ? t21x : t32x) * kx, g.pxy = (first_is_x ? t21y : t32y) * kx;
  g.pyx = (first_is_x ? t32x : t21x) * ky, g.pyy = (first_is_x ? t32y : t21y) * ky;
  g.lo_x = std::min(std::min(a.uv0.x, b.uv0.x), c.uv0.x);
  g.lo_y = std::min(std::min(a.uv0.y, b.uv0.y), c.uv0.y);
  g.hi_x = std::max(std::max(a.uv0.x, b.uv0.x), c.uv0.x);
  g.hi_y = std::max(std::max(a.uv0.y, b.uv0.y), c.uv0.y);
  return g;
}

// Grows one triangle (three vertices) by w on each side, moving its first texture
// coordinates along with it, and gives each vertex the triangle's texture rectangle.
void Apply(engine::UIVertex* v, const Growth& g, float w) {
  for (int i = 0; i < 3; ++i) {
    engine::UIVertex& vert = v[i];
    const float dx = vert.position.x > g.cx ? w : -w;
    const float dy = vert.position.y > g.cy ? w : -w;
    vert.position.x += dx;
    vert.position.y += dy;
    vert.uv0.x += g.pxx * dx + g.pyx * dy;
    vert.uv0.y += g.pxy * dx + g.pyy * dy;
    vert.uv1 = {g.lo_x, g.lo_y, 0, 0};
    vert.uv2 = {g.hi_x, g.hi_y, 0, 0};
  }
}

// Every triangle's growth, measured first in tight passes (the roots and divisions four
// edges at a time), and the edges' lengths; reused between rebuilds.
std::vector<Growth>& m_Growths() {
  static std::vector<Growth> growths;
  return growths;
}
std::vector<float>& m_EdgeLengths() {
  static std::vector<float> lengths;
  return lengths;
}
std::vector<float>& m_EdgeInverses() {
  static std::vector<float> inverses;
  return inverses;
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
  const std::vector<uint32_t>& indices = vh.indices();
  const size_t count = vh.vertices().size();
  if (indices.size() % 3 == 0 &&
      std::all_of(indices.begin(), indices.end(), [count](uint32_t i) { return i < count; })) {
    std::vector<Growth>& growths = m_Growths();
    std::vector<float>& len = m_EdgeLengths();
    std::vector<float>& inv = m_EdgeInverses();
    const size_t triangles = indices.size() / 3;
    len.resize(2 * triangles);
    inv.resize(2 * triangles);
    growths.clear();
    const engine::UIVertex* v = vh.vertices().data();
    const uint32_t* idx = indices.data();
    for (size_t t = 0; t < triangles; ++t) EdgeSquares(v[idx[3 * t]], v[idx[3 * t + 1]], v[idx[3 * t + 2]], &len[2 * t]);
    Lengths(len.data(), inv.data(), len.size());
    for (size_t t = 0; t < triangles; ++t)
      growths.push_back(Measure(v[idx[3 * t]], v[idx[3 * t + 1]], v[idx[3 * t + 2]], &len[2 * t], &inv[2 * t]));
    if (vh.StreamTrianglesInPlace([w, &growths](engine::UIVertex* tri, size_t first) {
          Apply(tri, growths[first / 3], w);
        })) {
      return;
    }
  }
  // Otherwise through the scratch list, which then becomes the helper's vertices (no copy
  // back) and the old vertices' storage the next scratch list. Indices past the vertices are
  // skipped; the triangles are every three of the rest, and a last incomplete one is kept as
  // it was.
  std::vector<engine::UIVertex>& list = m_VertexList();
  const engine::UIVertex* from = vh.vertices().data();
  list.clear();
  list.reserve(indices.size());
  uint32_t tri[3];
  int have = 0;
  for (uint32_t i : indices) {
    if (i >= count) continue;
    tri[have++] = i;
    if (have == 3) {
      for (uint32_t k : tri) list.push_back(from[k]);
      engine::UIVertex* grown = &list[list.size() - 3];
      float len[2], inv[2];
      EdgeSquares(grown[0], grown[1], grown[2], len);
      Lengths(len, inv, 2);
      Apply(grown, Measure(grown[0], grown[1], grown[2], len, inv), w);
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
