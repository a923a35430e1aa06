// The outline effect's quads, texture rectangles and shared materials.
#include "ui/OutlineExpand2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Four triangles side by side, one in each lane. Vector types keep the arithmetic lane by
// lane, in the written order, so each lane's numbers are those of one triangle alone.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

// a where mask is set, b elsewhere.
F4 Select(I4 mask, F4 a, F4 b) {
  return reinterpret_cast<F4>((mask & reinterpret_cast<I4>(a)) | (~mask & reinterpret_cast<I4>(b)));
}
F4 Abs(F4 a) { return reinterpret_cast<F4>(reinterpret_cast<I4>(a) & 0x7fffffff); }
// a where keep is set, -a elsewhere.
F4 FlipUnless(I4 keep, F4 a) { return reinterpret_cast<F4>(reinterpret_cast<I4>(a) ^ (~keep & INT32_MIN)); }
// Exchanges a and b where mask is set.
void Swap(I4 mask, F4& a, F4& b) {
  const I4 d = (reinterpret_cast<I4>(a) ^ reinterpret_cast<I4>(b)) & mask;
  a = reinterpret_cast<F4>(reinterpret_cast<I4>(a) ^ d);
  b = reinterpret_cast<F4>(reinterpret_cast<I4>(b) ^ d);
}

// std::min and std::max lane by lane, NaNs and signed zeros included (minps and maxps
// return their second operand unless the first wins strictly).
F4 Min(F4 a, F4 b) {
#if defined(__SSE2__)
  return _mm_min_ps(b, a);
#else
  return Select(b < a, b, a);
#endif
}
F4 Max(F4 a, F4 b) {
#if defined(__SSE2__)
  return _mm_max_ps(b, a);
#else
  return Select(a < b, b, a);
#endif
}
F4 Sqrt(F4 a) {
#if defined(__SSE2__)
  return _mm_sqrt_ps(a);
#else
  for (int l = 0; l < 4; ++l) a[l] = std::sqrt(a[l]);
  return a;
#endif
}

using F2 = float __attribute__((vector_size(8)));

// Two floats in a row (a vertex's x and y, or u and v), and back.
F2 LoadPair(const float* p) {
  F2 r;
  std::memcpy(&r, p, sizeof r);
  return r;
}
void StorePair(float* p, F2 v) { std::memcpy(p, &v, sizeof v); }
void Store(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }
// Four pairs as their first and second halves, and back.
void Unzip(F2 a, F2 b, F2 c, F2 d, F4& first, F4& second) {
  const F4 ab = __builtin_shufflevector(a, b, 0, 1, 2, 3), cd = __builtin_shufflevector(c, d, 0, 1, 2, 3);
  first = __builtin_shufflevector(ab, cd, 0, 2, 4, 6);
  second = __builtin_shufflevector(ab, cd, 1, 3, 5, 7);
}
// The pairs (first, second) of lanes 0 and 1 (half 0) or 2 and 3 (half 1).
F4 Interleave(F4 first, F4 second, int half) {
  return half == 0 ? __builtin_shufflevector(first, second, 0, 4, 1, 5)
                   : __builtin_shufflevector(first, second, 2, 6, 3, 7);
}
void Zip(F4 first, F4 second, F2 (&out)[4]) {
  const F4 lo = Interleave(first, second, 0), hi = Interleave(first, second, 1);
  out[0] = __builtin_shufflevector(lo, lo, 0, 1), out[1] = __builtin_shufflevector(lo, lo, 2, 3);
  out[2] = __builtin_shufflevector(hi, hi, 0, 1), out[3] = __builtin_shufflevector(hi, hi, 2, 3);
}

// Four triangles per step.
constexpr size_t kLanes = 4;

// Grows four triangles, three vertices each, by w on each side, moving their first texture
// coordinates along with them, and gives each vertex its triangle's texture rectangle.
void Grow4(engine::UIVertex* v, float w) {
  F4 x[3], y[3], u[3], t[3];
  for (int k = 0; k < 3; ++k) {
    const engine::UIVertex *a = v + k, *b = a + 3, *c = a + 6, *d = a + 9;
    Unzip(LoadPair(&a->position.x), LoadPair(&b->position.x), LoadPair(&c->position.x), LoadPair(&d->position.x),
          x[k], y[k]);
    Unzip(LoadPair(&a->uv0.x), LoadPair(&b->uv0.x), LoadPair(&c->uv0.x), LoadPair(&d->uv0.x), u[k], t[k]);
  }
  // The texture rectangle, stored right away as whole coordinates (u, v, 0, 0).
  const F4 lo_u = Min(Min(u[0], u[1]), u[2]), lo_v = Min(Min(t[0], t[1]), t[2]);
  const F4 hi_u = Max(Max(u[0], u[1]), u[2]), hi_v = Max(Max(t[0], t[1]), t[2]);
  const F4 zero{};
  for (int half = 0; half < 2; ++half) {
    const F4 lo = Interleave(lo_u, lo_v, half), hi = Interleave(hi_u, hi_v, half);
    // Lower-left and upper-right corners of the half's first triangle, then of its second.
    const F4 corners[2][2] = {
        {__builtin_shufflevector(lo, zero, 0, 1, 4, 4), __builtin_shufflevector(hi, zero, 0, 1, 4, 4)},
        {__builtin_shufflevector(lo, zero, 2, 3, 4, 4), __builtin_shufflevector(hi, zero, 2, 3, 4, 4)}};
    for (int k = 0; k < 6; ++k) {
      engine::UIVertex& vert = v[6 * half + k];
      Store(&vert.uv1.x, corners[k / 3][0]);
      Store(&vert.uv2.x, corners[k / 3][1]);
    }
  }

  // The centre: the middle of the bounding box.
  const F4 cx = (Min(Min(x[0], x[1]), x[2]) + Max(Max(x[0], x[1]), x[2])) / 2;
  const F4 cy = (Min(Min(y[0], y[1]), y[2]) + Max(Max(y[0], y[1]), y[2])) / 2;

  // Edge X is the more horizontal of the first two edges (2 - 1 and 3 - 2; a unit vector's
  // |x|, a zero edge counting as 0).
  const F4 e21x = x[1] - x[0], e21y = y[1] - y[0], e32x = x[2] - x[1], e32y = y[2] - y[1];
  const F4 l21 = Sqrt(e21x * e21x + e21y * e21y), l32 = Sqrt(e32x * e32x + e32y * e32y);
  const F4 inv21 = Select(l21 > 0, 1 / l21, zero), inv32 = Select(l32 > 0, 1 / l32, zero);
  // |e21.x| / l21 > |e32.x| / l32, cross-multiplied to keep divisions off the path.
  const I4 longer = Abs(e21x) * l32 > Abs(e32x) * l21;
  const I4 first_is_x = (l21 > 0) & (((l32 > 0) & longer) | (~(l32 > 0) & (e21x != 0)));

  // Per unit of x and of y: the edge's texture step over its length, signed by the edge's
  // direction; a degenerate edge adds no texture offset.
  F4 inv_x = inv32, inv_y = inv21;
  Swap(first_is_x, inv_x, inv_y);
  const F4 kx = FlipUnless(Select(first_is_x, e21x, e32x) > 0, inv_x);
  const F4 ky = FlipUnless(Select(first_is_x, e32y, e21y) > 0, inv_y);
  F4 step_xx = u[2] - u[1], step_xy = t[2] - t[1], step_yx = u[1] - u[0], step_yy = t[1] - t[0];
  Swap(first_is_x, step_xx, step_yx);
  Swap(first_is_x, step_xy, step_yy);
  const F4 pxx = step_xx * kx, pxy = step_xy * kx, pyx = step_yx * ky, pyy = step_yy * ky;

  const F4 wide = zero + w;
  for (int k = 0; k < 3; ++k) {
    const F4 dx = FlipUnless(x[k] > cx, wide), dy = FlipUnless(y[k] > cy, wide);
    F2 position[4], uv[4];
    Zip(x[k] + dx, y[k] + dy, position);
    Zip(u[k] + (pxx * dx + pyx * dy), t[k] + (pxy * dx + pyy * dy), uv);
    for (size_t l = 0; l < kLanes; ++l) {
      engine::UIVertex& vert = v[3 * l + k];
      StorePair(&vert.position.x, position[l]);
      StorePair(&vert.uv0.x, uv[l]);
    }
  }
}

// Grows n (fewer than four) consecutive triangles through a copy padded with the last one.
void GrowFew(engine::UIVertex* v, size_t n, float w) {
  if (n == 0) return;
  engine::UIVertex padded[3 * kLanes];
  for (size_t l = 0; l < kLanes; ++l) std::copy_n(v + 3 * std::min(l, n - 1), 3, padded + 3 * l);
  Grow4(padded, w);
  std::copy_n(padded, 3 * n, v);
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

  // The grown triangles go into the scratch list, which then becomes the helper's vertices
  // (no copy back) and the old vertices' storage the next scratch list. Indices past the
  // vertices are skipped; the triangles are every three of the rest, each four grown as soon
  // as they are copied, while still in cache; a last incomplete one is kept as it was.
  const float w = outlineWidth;
  const std::vector<uint32_t>& indices = vh.indices();
  const engine::UIVertex* from = vh.vertices().data();
  const size_t count = vh.vertices().size();
  std::vector<engine::UIVertex>& list = m_VertexList();
  list.clear();
  list.reserve(indices.size());
  size_t batch = 0;
  for (uint32_t i : indices) {
    if (i >= count) continue;
    list.push_back(from[i]);
    if (++batch == 3 * kLanes) {
      Grow4(&list.back() + 1 - batch, w);
      batch = 0;
    }
  }
  GrowFew(list.data() + list.size() - batch, batch / 3, w);
  vh.SwapUIVertexTriangleStream(list);
}

void OutlineExpand2D::RegisterComponentType() {
  engine::ComponentType::Register<OutlineExpand2D>("OutlineExpand2D")
      .Field("outlineColor", &OutlineExpand2D::outlineColor)
      .Field("outlineWidth", &OutlineExpand2D::outlineWidth)
      .Field("outlineWidthForRendering", &OutlineExpand2D::outlineWidthForRendering);
}
