// The radar-chart polygon's animation and mesh.
#include "ui/PolygonDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace {

// The step between corners is 360 / count degrees: under 2 corners there is no polygon, and
// past 360 the corners fall closer than a degree apart.
constexpr size_t kMinCorners = 2;
constexpr size_t kMaxCorners = 360;

}  // namespace

void PolygonDraw::Awake() {
  engine::Graphic::Awake();
  // Current and target distances start out equal, so without new targets the first Update has
  // nothing to move and sets loadFini.
  std::fill(vertices2CenterDistance.begin(), vertices2CenterDistance.end(), 0.1f);
  std::fill(_vertices2CenterDistance.begin(), _vertices2CenterDistance.end(), 0.1f);
  uvs[0] = {0, 0};
  uvs[1] = {0, 1};
  uvs[2] = {1, 1};
  uvs[3] = {1, 0};
  const engine::Rect r = rectTransform()->rect();
  size = std::min(r.width, r.height);
  // The lower bound matters: at speed 0 the distances would never reach new targets and loadFini
  // would stay false.
  speed = std::clamp(speed, 0.005f, 1.0f);
}

void PolygonDraw::SetVertices2CenterLength(const std::vector<float>& distanceArr) {
  const bool finite = std::all_of(distanceArr.begin(), distanceArr.end(), [](float d) { return std::isfinite(d); });
  if (distanceArr.size() < kMinCorners || distanceArr.size() > kMaxCorners || !finite) {
    engine::Log::Error("SetVertices2CenterLength: needs 2 to 360 finite distances, got " +
                           std::to_string(distanceArr.size()) + (finite ? "" : " with one not finite"),
                       this);
    return;
  }
  // One extra point closes the outline: six distances give verticesNum 7.
  verticesNum = static_cast<int>(distanceArr.size()) + 1;
  const size_t n = static_cast<size_t>(verticesNum);
  // The default 12 slots hold up to 11 distances plus the closing point. A list that fits keeps
  // the arrays, so the shape moves on from its current distances, and slots beyond n keep their
  // old targets.
  if (n > vertices2CenterDistance.size() || n > _vertices2CenterDistance.size()) {
    // Grown arrays start at the centre, so the new polygon grows out of it.
    vertices2CenterDistance.assign(n, 0.0f);
    _vertices2CenterDistance.assign(n, 0.0f);
  }
  std::copy(distanceArr.begin(), distanceArr.end(), _vertices2CenterDistance.begin());
  _vertices2CenterDistance[n - 1] = _vertices2CenterDistance[0];
  loadFini = false;
  SetVerticesDirty();
}

void PolygonDraw::Update() {
  if (loadFini) return;
  // A fixed step per frame, not scaled by the frame's time.
  bool done = true;
  // The arrays are separate registered fields and can differ in length, so only the shared part is
  // stepped. Slots beyond verticesNum are stepped too and can delay loadFini.
  const size_t n = std::min(vertices2CenterDistance.size(), _vertices2CenterDistance.size());
  for (size_t i = 0; i < n; ++i) {
    float& current = vertices2CenterDistance[i];
    const float target = _vertices2CenterDistance[i];
    current = engine::Mathf::MoveTowards(current, target, speed);
    // Tested after the step, so the frame that arrives also finishes: 0.1 to 1 at speed 0.1 takes
    // nine frames.
    if (std::fabs(target - current) >= 0.001f) done = false;
  }
  SetVerticesDirty();
  if (done) loadFini = true;
}

void PolygonDraw::AddQuad(engine::VertexHelper& vh, const engine::Vector2 (&corners)[4], engine::Color32 color) {
  for (int k = 0; k < 4; ++k) {
    // Starting from simpleVert clears what the previous quad left in the shared vbo. Corner k
    // takes uvs[k], so the order in which callers pass corners decides the texture mapping.
    vbo[k] = engine::UIVertex::simpleVert;
    vbo[k].color = color;
    vbo[k].position = {corners[k].x, corners[k].y, 0};
    vbo[k].uv0 = {uvs[k].x, uvs[k].y, 0, 0};
  }
  vh.AddUIVertexQuad(vbo);
}

void PolygonDraw::OnPopulateMesh(engine::VertexHelper& vh) {
  using engine::Vector2;
  vh.Clear();
  // Keeps the index inside the array when verticesNum was set larger than it. The next line also
  // rules out a single point, which would make the step divide by zero.
  const int count = std::min<int>(verticesNum, static_cast<int>(vertices2CenterDistance.size()));
  if (verticesNum < 2 || count <= 0) return;
  const float pivot_x = rectTransform()->pivot().x;
  // Seven points give 60 degrees, which puts point 6 at 360, on top of point 0.
  const float step = 360.0f / static_cast<float>(verticesNum - 1);
  const engine::Color32 fill = static_cast<engine::Color32>(m_color);
  auto direction = [&](int i) {
    const float theta = static_cast<float>(i) * step * engine::Mathf::Deg2Rad;
    return Vector2{std::cos(theta), std::sin(theta)};
  };
  // The outer radius is negative for positive distances: point i shows at theta + 180.
  auto outer = [&](int i) { return -(pivot_x * size * vertices2CenterDistance[static_cast<size_t>(i)]); };

  Vector2 previous_fill{0, 0};
  for (int i = 0; i < count; ++i) {
    const Vector2 d = direction(i);
    // The outer radius is negative for positive distances, so adding thickness moves towards the
    // centre: -100 with thickness 4 gives -96, where the border's inner edge lies.
    const float n = outer(i) + thickness;
    const Vector2 inner{d.x * n, d.y * n};
    // Two corners at the centre reduce the quad to a triangle between the previous point and this
    // one; at i = 0 it has no area.
    AddQuad(vh, {previous_fill, inner, {0, 0}, {0, 0}}, fill);
    previous_fill = inner;
  }
  // A separate pass places the border after the whole fill in the mesh. Its first quad starts at
  // the centre and lies along one ray, so it has no area either.
  Vector2 previous_outer{0, 0}, previous_inner{0, 0};
  for (int i = 0; i < count; ++i) {
    const Vector2 d = direction(i);
    const float o = outer(i);
    const float n = o + thickness;
    const Vector2 po{d.x * o, d.y * o}, pn{d.x * n, d.y * n};
    AddQuad(vh, {previous_outer, po, pn, previous_inner}, sideColor);
    previous_outer = po;
    previous_inner = pn;
  }
}

void PolygonDraw::RegisterComponentType() {
  engine::ComponentType::Register<PolygonDraw>("PolygonDraw")
      .Base<engine::Graphic>()
      .Field("verticesNum", &PolygonDraw::verticesNum)
      .Property<engine::Color>(
          "sideColor", [](const engine::Component& c) { return static_cast<engine::Color>(static_cast<const PolygonDraw&>(c).sideColor); },
          [](engine::Component& c, engine::Color v) { static_cast<PolygonDraw&>(c).sideColor = static_cast<engine::Color32>(v); })
      .Field("speed", &PolygonDraw::speed)
      .Field("thickness", &PolygonDraw::thickness)
      .Field("size", &PolygonDraw::size)
      .Field("loadFini", &PolygonDraw::loadFini)
      .Field("vertices2CenterDistance", &PolygonDraw::vertices2CenterDistance)
      .Field("_vertices2CenterDistance", &PolygonDraw::_vertices2CenterDistance);
}
