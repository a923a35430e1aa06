// Images: sprite selection, fill settings and native sizing.
#include "engine/ui/Image.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/ui/Canvas.h"

namespace engine {

// Builds the mesh of a sprite drawn whole, in nine slices, tiled or partly filled, and supplies
// its texture and natural size. The setters store a changed value and mark the graphic dirty;
// OnPopulateMesh turns the stored state into a rect and a uv rect and hands both to one mesh
// builder, which appends vertices and triangles to the VertexHelper. Drawing and sizing go through
// activeSprite, and pixel sizes become canvas units when divided by pixelsPerUnit.
void Image::set_sprite(Sprite* sprite) {
  if (m_sprite.get() == sprite && m_sprite.name() == (sprite ? sprite->name() : "")) return;
  m_sprite = sprite;
  SetAllDirty();
}

void Image::set_overrideSprite(Sprite* sprite) {
  if (m_override_sprite.get() == sprite) return;
  m_override_sprite = sprite;
  SetAllDirty();
}

// The override wins while its handle resolves; once it yields null, the plain sprite shows again
// without a setter call.
Sprite* Image::activeSprite() const {
  Sprite* s = m_override_sprite.get();
  return s != nullptr ? s : m_sprite.get();
}

void Image::set_type(Type type) {
  if (m_type == type) return;
  m_type = type;
  SetVerticesDirty();
}

void Image::set_preserveAspect(bool value) {
  if (m_preserve_aspect == value) return;
  m_preserve_aspect = value;
  SetVerticesDirty();
}

void Image::set_fillCenter(bool value) {
  if (m_fill_center == value) return;
  m_fill_center = value;
  SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod method) {
  if (m_fill_method == method) return;
  m_fill_method = method;
  SetVerticesDirty();
  // An origin number names a different edge or corner per method (1 is the right edge for
  // Horizontal, the top left corner for Radial90), so the old one is dropped. Set the origin after
  // the method.
  m_fill_origin = 0;
}

void Image::set_fillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full image changes nothing and dirties
  // nothing.
  const float clamped = Mathf::Clamp01(amount);
  if (m_fill_amount == clamped) return;
  m_fill_amount = clamped;
  SetVerticesDirty();
}

void Image::set_fillClockwise(bool value) {
  if (m_fill_clockwise == value) return;
  m_fill_clockwise = value;
  SetVerticesDirty();
}

void Image::set_fillOrigin(int origin) {
  if (m_fill_origin == origin) return;
  m_fill_origin = origin;
  SetVerticesDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels span 32 units. A missing sprite or canvas counts as 100, as does a reference that is not
// positive, which keeps the division valid.
float Image::pixelsPerUnit() const {
  const Sprite* s = activeSprite();
  const float sprite_ppu = s != nullptr ? s->pixelsPerUnit() : 100.0f;
  const Canvas* c = canvas();
  const float reference = c != nullptr ? c->referencePixelsPerUnit() : 100.0f;
  return reference > 0 ? sprite_ppu / reference : sprite_ppu / 100.0f;
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  if (s == nullptr) return;
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const float ppu = pixelsPerUnit();
  // A rect's size is the parent's size times the anchor span, plus sizeDelta. Joining the anchors
  // makes the span zero, so sizeDelta alone is the size.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta({s->rect().width / ppu, s->rect().height / ppu});
  SetAllDirty();
}

float Image::preferredWidth() const {
  const Sprite* s = activeSprite();
  return s != nullptr ? s->rect().width / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
  const Sprite* s = activeSprite();
  return s != nullptr ? s->rect().height / pixelsPerUnit() : 0.0f;
}

// Falls back in order: the active sprite's texture, the material's _MainTex if it is a Texture2D,
// then the white texture, which leaves a plain coloured rect.
Texture2D* Image::mainTexture() const {
  if (const Sprite* s = activeSprite(); s != nullptr && s->texture() != nullptr) return s->texture();
  if (const Material* m = material(); m != nullptr)
    if (auto* t = dynamic_cast<Texture2D*>(m->GetTexture("_MainTex"))) return t;
  return whiteTexture();
}

void Image::RegisterComponentType() {
  // Fields bind to the members and bypass the setters, so writing fillMethod this way does not
  // reset fillOrigin. fillAmount goes through a property to keep its 0 to 1 range.
  ComponentType::Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::m_sprite)
      .Field("type", &Image::m_type)
      .Field("preserveAspect", &Image::m_preserve_aspect)
      .Field("fillCenter", &Image::m_fill_center)
      .Field("fillMethod", &Image::m_fill_method)
      .Property<float>(
          "fillAmount", [](const Component& c) { return static_cast<const Image&>(c).m_fill_amount; },
          [](Component& c, float v) { static_cast<Image&>(c).m_fill_amount = Mathf::Clamp01(v); })
      .Field("fillClockwise", &Image::m_fill_clockwise)
      .Field("fillOrigin", &Image::m_fill_origin)
      .Field("alphaHitTestMinimumThreshold", &Image::m_alpha_hit_threshold);
}

}  // namespace engine

// -- Meshes ---------------------------------------------------------------------------------------
// Rects and uv rects are (xMin, yMin, xMax, yMax).

namespace engine {

namespace {

// Corners go bottom left, top left, top right, bottom right, and both triangles share the
// diagonal. Indices count from start because the helper may already hold other quads.
void Quad(VertexHelper& vh, Vector4 p, Vector4 uv, Color32 c) {
  const int start = vh.currentVertCount();
  vh.AddVert({p.x, p.y, 0}, c, {uv.x, uv.y});
  vh.AddVert({p.x, p.w, 0}, c, {uv.x, uv.w});
  vh.AddVert({p.z, p.w, 0}, c, {uv.z, uv.w});
  vh.AddVert({p.z, p.y, 0}, c, {uv.z, uv.y});
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

// The uv of a point of rect p, mapped linearly onto uv.
Vector2 MapUV(Vector4 p, Vector4 uv, float x, float y) {
  // A rect with no extent on an axis maps to the low uv edge instead of dividing by zero.
  const float u = p.z > p.x ? (x - p.x) / (p.z - p.x) : 0;
  const float v = p.w > p.y ? (y - p.y) / (p.w - p.y) : 0;
  return {uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v};
}

// Where the ray from centre at angle (radians) leaves rect p.
Vector2 RayExit(Vector4 p, Vector2 centre, float angle) {
  // Takes the nearest of the edges the ray heads towards; the 1e-6 limits skip edges parallel to
  // it. The centre must lie in the rect or on its border. In a 10 x 10 rect from (5, 5) at 45
  // degrees both edges give t = 7.07, so the exit is the corner (10, 10).
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (p.z - centre.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (p.x - centre.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (p.w - centre.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (p.y - centre.y) / dy);
  if (t > 1e29f) t = 0;
  return {centre.x + dx * t, centre.y + dy * t};
}

}  // namespace

void Image::OnPopulateMesh(VertexHelper& vh) {
  const Sprite* s = activeSprite();
  Vector4 uv{0, 0, 1, 1};
  if (s != nullptr && s->texture() != nullptr && s->texture()->width() > 0 && s->texture()->height() > 0) {
    const float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
    const Rect r = s->rect();
    // Texture pixels to 0..1: a 32 x 64 sprite at (32, 0) in a 128 x 64 texture gives (0.25, 0,
    // 0.5, 1). Without a usable texture the full 0..1 range stays.
    uv = {r.x / tw, r.y / th, r.xMax() / tw, r.yMax() / th};
  }
  Vector4 rect = GetDrawingDimensions();
  // Sliced and tiled images ignore the aspect setting. The height tests keep both divisions below
  // from hitting zero.
  if (s != nullptr && m_preserve_aspect && (m_type == Type::Simple || m_type == Type::Filled) &&
      s->rect().height > 0 && rect.w > rect.y) {
    const float aspect = s->rect().width / s->rect().height;
    const float w = rect.z - rect.x, h = rect.w - rect.y;
    const Vector2 pivot = rectTransform()->pivot();
    // The longer side shrinks and the pivot shares out the spare room. A square sprite in a 200 x
    // 100 rect with pivot.x 0.5 gets nw = 100 and moves in by 50, so it covers x 50 to 150.
    if (w / h > aspect) {
      const float nw = h * aspect;
      rect.x += (w - nw) * pivot.x;
      rect.z = rect.x + nw;
    } else {
      const float nh = w / aspect;
      rect.y += (h - nh) * pivot.y;
      rect.w = rect.y + nh;
    }
  }
  switch (m_type) {
    case Type::Simple: SimpleMesh(vh, rect, uv); break;
    case Type::Sliced: SlicedMesh(vh, rect, uv); break;
    case Type::Tiled: TiledMesh(vh, rect, uv); break;
    case Type::Filled: FilledMesh(vh, rect, uv); break;
  }
}

void Image::SimpleMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const {
  Quad(vh, rect, uv, static_cast<Color32>(m_color));
}

// Turns a border of (left, bottom, right, top) pixels into canvas units, keeping opposite edges
// from overlapping.
Vector4 Image::BorderEdges(Vector4 rect, Vector4 b) const {
  const float ppu = pixelsPerUnit();
  Vector4 edge{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
  // Borders wider than the rect shrink in proportion.
  const float w = rect.z - rect.x, h = rect.w - rect.y;
  // Borders of 30 and 10 in a rect 20 wide get k = 0.5 and become 15 and 5, meeting with no centre
  // left. Each axis scales on its own.
  if (edge.x + edge.z > w && edge.x + edge.z > 0) {
    const float k = w / (edge.x + edge.z);
    edge.x *= k;
    edge.z *= k;
  }
  if (edge.y + edge.w > h && edge.y + edge.w > 0) {
    const float k = h / (edge.y + edge.w);
    edge.y *= k;
    edge.w *= k;
  }
  return edge;
}

namespace {

// Null counts as borderless, so callers may dereference the sprite once this returns true.
bool HasBorder(const Sprite* s) {
  if (s == nullptr) return false;
  const Vector4 b = s->border();
  return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

// The sprite's uv rect inset by its border (in texture pixels).
Vector4 InnerUV(const Sprite& s, Vector4 uv) {
  const float tw = static_cast<float>(s.texture() ? s.texture()->width() : 1);
  const float th = static_cast<float>(s.texture() ? s.texture()->height() : 1);
  const Vector4 b = s.border();
  return {uv.x + b.x / tw, uv.y + b.y / th, uv.z - b.z / tw, uv.w - b.w / th};
}

// Fills p with tiles of tile_w x tile_h showing uv; a size that is not positive stretches
// along that axis. The last tile of a row or column shows the part of uv that fits.
void TileRegion(VertexHelper& vh, Vector4 p, Vector4 uv, float tile_w, float tile_h, Color32 c) {
  const float w = p.z - p.x, h = p.w - p.y;
  // TiledMesh passes its nine cells unchecked and relies on this to drop those that a zero or
  // shrunken border leaves empty.
  if (w <= 0 || h <= 0) return;
  if (tile_w <= 0) tile_w = w;
  if (tile_h <= 0) tile_h = h;
  // More tiles than a mesh should hold: stretched once.
  if ((w / tile_w) * (h / tile_h) > 16000) return Quad(vh, p, uv, c);
  // Repeated addition can leave y a hair short of the end; the 1e-4 slack prevents an extra sliver
  // row there.
  for (float y = p.y; y < p.w - 1e-4f; y += tile_h) {
    const float y2 = std::min(y + tile_h, p.w);
    // The uv is cut by the same share as the tile, so the picture is cropped, not squeezed:
    // 10-high tiles over 25 leave a last row 5 high showing half of uv.
    const float v2 = uv.y + (uv.w - uv.y) * (y2 - y) / tile_h;
    for (float x = p.x; x < p.z - 1e-4f; x += tile_w) {
      const float x2 = std::min(x + tile_w, p.z);
      const float u2 = uv.x + (uv.z - uv.x) * (x2 - x) / tile_w;
      Quad(vh, {x, y, x2, y2}, {uv.x, uv.y, u2, v2}, c);
    }
  }
}

}  // namespace

void Image::SlicedMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const {
  const Sprite* s = activeSprite();
  if (!HasBorder(s)) return SimpleMesh(vh, rect, uv);
  const Vector4 edge = BorderEdges(rect, s->border());
  const Vector4 in = InnerUV(*s, uv);
  // Positions and uvs are cut at matching indices, so cell (i, j) shows its own part of the
  // sprite. Corners keep their border size while the middle row and column stretch. A rect from 0
  // to 100 with edges of 10 is cut at 0, 10, 90 and 100.
  const float xs[4] = {rect.x, rect.x + edge.x, rect.z - edge.z, rect.z};
  const float ys[4] = {rect.y, rect.y + edge.y, rect.w - edge.w, rect.w};
  const float us[4] = {uv.x, in.x, in.z, uv.z};
  const float vs[4] = {uv.y, in.y, in.w, uv.w};
  const Color32 c = static_cast<Color32>(m_color);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1 && !m_fill_center) continue;
      // Zero borders and borders shrunk until they meet give empty columns or rows, which would
      // add degenerate quads.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Quad(vh, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]}, c);
    }
}

void Image::TiledMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const {
  const Sprite* s = activeSprite();
  const float ppu = pixelsPerUnit();
  const Color32 c = static_cast<Color32>(m_color);
  if (!HasBorder(s)) {
    // Without a tile size it is stretched once.
    const float tile_w = s != nullptr ? s->rect().width / ppu : 0, tile_h = s != nullptr ? s->rect().height / ppu : 0;
    if (tile_w <= 0 || tile_h <= 0) return SimpleMesh(vh, rect, uv);
    return TileRegion(vh, rect, uv, tile_w, tile_h, c);
  }
  // Corners stay whole, edges tile along their length, the centre tiles both ways.
  const Vector4 b = s->border();
  const Vector4 edge = BorderEdges(rect, b);
  const Vector4 in = InnerUV(*s, uv);
  // One tile is the sprite without its borders: 64 pixels with 16 on each side make 32 units at
  // ppu 1. If the borders leave nothing, TileRegion stretches instead.
  const float tile_w = (s->rect().width - b.x - b.z) / ppu, tile_h = (s->rect().height - b.y - b.w) / ppu;
  const float xs[4] = {rect.x, rect.x + edge.x, rect.z - edge.z, rect.z};
  const float ys[4] = {rect.y, rect.y + edge.y, rect.w - edge.w, rect.w};
  const float us[4] = {uv.x, in.x, in.z, uv.z};
  const float vs[4] = {uv.y, in.y, in.w, uv.w};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1 && !m_fill_center) continue;
      // Size 0 asks TileRegion to stretch, so the top and bottom edges repeat only along x, the
      // side edges only along y, and the corners not at all.
      TileRegion(vh, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
                 i == 1 ? tile_w : 0, j == 1 ? tile_h : 0, c);
    }
}

void Image::FilledMesh(VertexHelper& vh, Vector4 rect, Vector4 uv) const {
  const Color32 c = static_cast<Color32>(m_color);
  const float f = m_fill_amount;
  if (f <= 0) return;
  if (m_fill_method == FillMethod::Horizontal || m_fill_method == FillMethod::Vertical) {
    // Rect and uv are cut at the same fraction, so the image is revealed rather than squashed. For
    // f = 0.25 on a rect from 0 to 100, origin 1 keeps 75 to 100; other origins keep 0 to 25.
    Vector4 p = rect, t = uv;
    if (m_fill_method == FillMethod::Horizontal) {
      const float x = rect.x + (rect.z - rect.x) * (m_fill_origin == 1 ? 1 - f : f);
      const float u = uv.x + (uv.z - uv.x) * (m_fill_origin == 1 ? 1 - f : f);
      if (m_fill_origin == 1) { p.x = x; t.x = u; } else { p.z = x; t.z = u; }
    } else {
      const float y = rect.y + (rect.w - rect.y) * (m_fill_origin == 1 ? 1 - f : f);
      const float v = uv.y + (uv.w - uv.y) * (m_fill_origin == 1 ? 1 - f : f);
      if (m_fill_origin == 1) { p.y = y; t.y = v; } else { p.w = y; t.w = v; }
    }
    return Quad(vh, p, t, c);
  }
  // A full radial fill needs no fan, so below here f lies strictly between 0 and 1.
  if (f >= 1) return Quad(vh, rect, uv, c);
  // Radial: a fan from the centre (corner, edge middle or middle), sweeping from the origin.
  constexpr float kPi = 3.14159265f;
  const float cx = (rect.x + rect.z) / 2, cy = (rect.y + rect.w) / 2;
  Vector2 centre{cx, cy};
  float start = 0, sweep = 0;
  // The mask keeps the index within the four-entry tables below, whatever number was stored.
  const int o = m_fill_origin & 3;
  const bool cw = m_fill_clockwise;
  if (m_fill_method == FillMethod::Radial90) {
    // Origins: bottom left, top left, top right, bottom right.
    const Vector2 corners[4] = {{rect.x, rect.y}, {rect.x, rect.w}, {rect.z, rect.w}, {rect.z, rect.y}};
    centre = corners[o];
    const float base[4] = {0, -kPi / 2, kPi, kPi / 2};  // the counter-clockwise start edge
    sweep = kPi / 2;
    // Clockwise starts at the far end of the same quarter. From the top left the quarter runs from
    // -pi/2 (down) to 0 (right), so clockwise starts at 0 and turns down.
    start = cw ? base[o] + sweep : base[o];
  } else if (m_fill_method == FillMethod::Radial180) {
    // Origins: bottom, left, top, right edge.
    const Vector2 mids[4] = {{cx, rect.y}, {rect.x, cy}, {cx, rect.w}, {rect.z, cy}};
    centre = mids[o];
    const float base[4] = {0, -kPi / 2, kPi, kPi / 2};
    sweep = kPi;
    start = cw ? base[o] + sweep : base[o];
  } else {
    // Origins: bottom, right, top, left.
    const float base[4] = {-kPi / 2, 0, kPi / 2, kPi};
    sweep = 2 * kPi;
    // A full turn starts and ends on the same ray, so both directions share the start angle and
    // the centre stays in the middle.
    start = base[o];
  }
  const float dir = cw ? -1.0f : 1.0f;
  const float end = f * sweep;
  // Boundary points: the start, each rect corner inside the sweep, the end.
  std::vector<float> angles{0};
  const Vector2 rc[4] = {{rect.x, rect.y}, {rect.x, rect.w}, {rect.z, rect.w}, {rect.z, rect.y}};
  for (const Vector2& k : rc) {
    const float dx = k.x - centre.x, dy = k.y - centre.y;
    // For Radial90 the centre is itself a corner, which has no direction to measure.
    if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
    // Angles are measured from start in the sweep's direction and wrapped to 0..2 pi, so one
    // comparison serves both directions. Without the corners the fan's outer edge would cut
    // straight across them. Take a square filled half by Radial180 from the bottom,
    // counter-clockwise: the right corners give 0 and 1.107, the left ones 2.034 and pi. With end
    // = 1.571 only 1.107 is added.
    float a = (std::atan2(dy, dx) - start) * dir;
    while (a < 0) a += 2 * kPi;
    while (a >= 2 * kPi) a -= 2 * kPi;
    if (a > 0 && a < end) angles.push_back(a);
  }
  angles.push_back(end);
  // The corners were found in a fixed order, but each triangle joins neighbouring angles, so they
  // must ascend.
  std::sort(angles.begin(), angles.end());
  // Read before the centre is added, so it is the centre's own index; the rim vertices follow it
  // in angle order.
  const int centre_index = vh.currentVertCount();
  const Vector2 cuv = MapUV(rect, uv, centre.x, centre.y);
  vh.AddVert({centre.x, centre.y, 0}, c, cuv);
  for (float a : angles) {
    const Vector2 q = RayExit(rect, centre, start + dir * a);
    vh.AddVert({q.x, q.y, 0}, c, MapUV(rect, uv, q.x, q.y));
  }
  // Each neighbouring pair of rim points makes one triangle: the angles 0, 1.107 and 1.571 give
  // two.
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    vh.AddTriangle(centre_index, centre_index + 1 + static_cast<int>(i), centre_index + 2 + static_cast<int>(i));
}

}  // namespace engine
