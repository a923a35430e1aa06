// Light probes: the Delaunay tetrahedralisation, the walk and the hull and degenerate rules.
#include "engine/render/LightProbes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

// -- Geometry in double precision ----------------------------------------------------------

namespace {

using P3 = std::array<double, 3>;

P3 Sub(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
P3 Add(const P3& a, const P3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
P3 Mul(const P3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double Dot(const P3& a, const P3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
P3 Cross(const P3& a, const P3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Orient(const P3& a, const P3& b, const P3& c, const P3& d) {
  return Dot(Sub(b, a), Cross(Sub(c, a), Sub(d, a)));
}
P3 ToP3(Vector3 v) { return {v.x, v.y, v.z}; }

// The lifted 4 x 4 determinant, rows (q - e, |q - e|^2 + lift_q - lift_e) for q = a, b, c, d.
double LiftedDet(const P3* q[4], const double lift[4], const P3& e, double lift_e) {
  P3 r[4];
  double w[4];
  for (int i = 0; i < 4; ++i) r[i] = Sub(*q[i], e), w[i] = Dot(r[i], r[i]) + lift[i] - lift_e;
  auto det3 = [&](int i, int j, int k) {
    return r[i][0] * (r[j][1] * r[k][2] - r[j][2] * r[k][1]) - r[i][1] * (r[j][0] * r[k][2] - r[j][2] * r[k][0]) +
           r[i][2] * (r[j][0] * r[k][1] - r[j][1] * r[k][0]);
  };
  return -w[0] * det3(1, 2, 3) + w[1] * det3(0, 2, 3) - w[2] * det3(0, 1, 3) + w[3] * det3(0, 1, 2);
}

// Positive when e is inside the (lifted) sphere through a positively oriented cell. The
// determinant form keeps its sign well where a circumcentre would not.
double InSphere(const P3* q[4], const double lift[4], const P3& e, double lift_e) {
  static const double sign = [] {
    const P3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{0, 0, 1};
    const P3* t[4] = {&a, &b, &c, &d};
    const double zero[4] = {0, 0, 0, 0};
    return LiftedDet(t, zero, {0.25, 0.25, 0.25}, 0) > 0 ? 1.0 : -1.0;
  }();
  return sign * LiftedDet(q, lift, e, lift_e);
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5), as the
// barycentric weights of a, b and c.
std::array<double, 3> ClosestOnTriangle(const P3& p, const P3& a, const P3& b, const P3& c) {
  const P3 ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
  const P3 bp = Sub(p, b);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    const double v = d1 / (d1 - d3);
    return {1 - v, v, 0};
  }
  const P3 cp = Sub(p, c);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return {0, 0, 1};
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    const double w = d2 / (d2 - d6);
    return {1 - w, 0, w};
  }
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return {0, 1 - w, w};
  }
  const double denom = 1 / (va + vb + vc);
  const double v = vb * denom, w = vc * denom;
  return {1 - v - w, v, w};
}

// A fixed pseudo-random number in 0..1 per point, for the lift below.
double Jitter(uint32_t i) {
  uint32_t h = i * 2654435761u + 0x9e3779b9u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h / 4294967295.0;
}

}  // namespace

// -- Why the lift is perturbed ---------------------------------------------------------------
// Baked probes usually stand on a regular lattice: many sets of five or more points lie on one
// sphere and many sets of four on one plane, where the Delaunay tetrahedralisation is not
// unique and the incremental insertion meets exact ties. The points stay where they are (so
// coplanar faces stay flat and both sides of a lattice square split it the same way); only the
// in-sphere test sees each point lifted by a fixed pseudo-random millionth of the extent
// squared, which makes the result the regular tetrahedralisation of slightly weighted points:
// one fixed choice among the Delaunay ones, never a flat cell. Orientation ties (a point in
// the plane of a hull face) are settled by the cell across that face.
constexpr double kLift = 1e-6;
// How close (relative to the extent) points must be to a line or plane to count as on it.
constexpr double kFlat = 1e-7;

LightProbes::LightProbes() = default;
LightProbes::~LightProbes() = default;

void LightProbes::Set(std::vector<Vector3> positions, std::vector<SphericalHarmonicsL2> probes) {
  if (positions.size() != probes.size()) {
    Log::Warning("LightProbes: " + std::to_string(positions.size()) + " positions and " +
                 std::to_string(probes.size()) + " probes; the shorter count is kept");
    const size_t n = std::min(positions.size(), probes.size());
    positions.resize(n);
    probes.resize(n);
  }
  m_positions = std::move(positions);
  m_probes = std::move(probes);
  m_built = false;
  m_hints.clear();
}

void LightProbes::set_bakedProbes(std::vector<SphericalHarmonicsL2> probes) {
  probes.resize(m_positions.size());
  m_probes = std::move(probes);
}

int LightProbes::tetrahedronCount() const {
  int n = 0;
  for (const Tet& t : m_tets)
    if (t.v[0] >= 0 && t.v[1] >= 0 && t.v[2] >= 0 && t.v[3] >= 0) ++n;
  return m_kind == Kind::Volume ? n : 0;
}

void LightProbes::Tetrahedralize() {
  if (m_built) return;
  m_built = true;
  Build();
}

// -- Building --------------------------------------------------------------------------------

bool LightProbes::Build() {
  m_points.clear();
  m_probe_of.clear();
  m_tets.clear();
  m_triangles.clear();
  m_line.clear();
  m_line_t.clear();
  m_hints.clear();
  // One point per distinct position; a repeated position is answered by its first probe.
  std::map<P3, int> seen;
  for (size_t i = 0; i < m_positions.size(); ++i) {
    const P3 p = ToP3(m_positions[i]);
    if (!seen.emplace(p, static_cast<int>(i)).second) continue;
    m_points.push_back(p);
    m_probe_of.push_back(static_cast<int>(i));
  }
  const size_t n = m_points.size();
  if (n == 0) return (m_kind = Kind::Empty), true;
  if (n == 1) return (m_kind = Kind::Single), true;

  // The extent, the line through the farthest pair from point 0, then the plane.
  P3 lo = m_points[0], hi = m_points[0];
  for (const P3& p : m_points)
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  const double extent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  size_t i1 = 0;
  for (size_t i = 1; i < n; ++i)
    if (Dot(Sub(m_points[i], m_points[0]), Sub(m_points[i], m_points[0])) >
        Dot(Sub(m_points[i1], m_points[0]), Sub(m_points[i1], m_points[0])))
      i1 = i;
  const P3 dir = Sub(m_points[i1], m_points[0]);
  const double dir_len = std::sqrt(Dot(dir, dir));
  const P3 u = Mul(dir, 1 / dir_len);
  size_t i2 = 0;
  double best = -1;
  for (size_t i = 0; i < n; ++i) {
    const P3 c = Cross(u, Sub(m_points[i], m_points[0]));
    if (Dot(c, c) > best) best = Dot(c, c), i2 = i;
  }
  if (std::sqrt(best) <= kFlat * extent) {
    m_kind = Kind::Line;
    m_line_origin = m_points[0];
    m_line_dir = u;
    for (size_t i = 0; i < n; ++i) m_line.push_back(static_cast<int>(i));
    std::sort(m_line.begin(), m_line.end(), [&](int a, int b) {
      return Dot(Sub(m_points[a], m_line_origin), u) < Dot(Sub(m_points[b], m_line_origin), u);
    });
    for (int i : m_line) m_line_t.push_back(Dot(Sub(m_points[i], m_line_origin), u));
    return true;
  }
  P3 normal = Cross(Sub(m_points[i1], m_points[0]), Sub(m_points[i2], m_points[0]));
  normal = Mul(normal, 1 / std::sqrt(Dot(normal, normal)));
  double off_plane = 0;
  for (const P3& p : m_points) off_plane = std::max(off_plane, std::fabs(Dot(Sub(p, m_points[0]), normal)));
  const bool flat = off_plane <= kFlat * extent;
  m_kind = flat ? Kind::Plane : Kind::Volume;

  // Coplanar probes: tetrahedralise them with one apex above the plane; the faces opposite the
  // apex are then the plane's Delaunay triangles.
  int apex = -1;
  if (flat) {
    P3 centre{0, 0, 0};
    for (size_t i = 0; i < n; ++i) centre = Add(centre, Mul(m_points[i], 1.0 / static_cast<double>(n)));
    apex = static_cast<int>(n);
    m_points.push_back(Add(centre, Mul(normal, extent)));
  }
  const size_t count = m_points.size();
  auto pt = [&](int i) -> const P3& { return m_points[static_cast<size_t>(i)]; };
  std::vector<double> lift(count);
  for (size_t i = 0; i < count; ++i) lift[i] = Jitter(static_cast<uint32_t>(i)) * kLift * extent * extent;
  const double tol = 1e-12 * extent * extent * extent;

  // The first cell: four points far from coplanar.
  size_t i3 = 0;
  best = -1;
  for (size_t i = 0; i < count; ++i) {
    const double o = std::fabs(Orient(m_points[0], m_points[i1], m_points[i2], m_points[i]));
    if (o > best) best = o, i3 = i;
  }
  std::array<int, 4> first{0, static_cast<int>(i1), static_cast<int>(i2), static_cast<int>(i3)};
  if (Orient(pt(first[0]), pt(first[1]), pt(first[2]), pt(first[3])) < 0) std::swap(first[2], first[3]);

  // Every cell keeps a positive orientation; a hull cell (a, b, c, infinity) is stored so that
  // putting a point in place of infinity is positive exactly when the point is outside abc.
  auto orient_with = [&](const Tet& t, int slot, const P3& p) {
    const P3* q[4];
    for (int k = 0; k < 4; ++k) q[k] = k == slot ? &p : &pt(t.v[k]);
    return Orient(*q[0], *q[1], *q[2], *q[3]);
  };
  auto is_hull = [](const Tet& t) { return t.v[0] < 0 || t.v[1] < 0 || t.v[2] < 0 || t.v[3] < 0; };
  std::vector<char> dead;
  auto add_cell = [&](const Tet& t) {
    m_tets.push_back(t);
    dead.push_back(0);
    return static_cast<int>(m_tets.size() - 1);
  };
  auto in_sphere = [&](const Tet& t, const P3& p, double lift_p) {
    const P3* q[4];
    double l[4];
    for (int k = 0; k < 4; ++k) q[k] = &pt(t.v[k]), l[k] = lift[t.v[k]];
    return InSphere(q, l, p, lift_p) > 0;
  };
  auto conflict = [&](int ti, const P3& p, double lift_p) {
    const Tet& t = m_tets[ti];
    for (int k = 0; k < 4; ++k)
      if (t.v[k] < 0) {
        const double o = orient_with(t, k, p);
        if (o > tol) return true;
        if (o < -tol) return false;
        // In the face's plane: as the cell behind the face decides, so no flat cell is made.
        return in_sphere(m_tets[t.n[k]], p, lift_p);
      }
    return in_sphere(t, p, lift_p);
  };

  add_cell({first, {-1, -1, -1, -1}});
  for (int i = 0; i < 4; ++i) {
    Tet g{first, {0, 0, 0, 0}};
    g.v[i] = -1;
    // Swapping two finite slots turns the orientation so the outside is positive.
    const int a = (i + 1) % 4, b = (i + 2) % 4;
    std::swap(g.v[a], g.v[b]);
    add_cell(g);
  }
  // Link the five first cells by shared faces.
  for (int x = 0; x < 5; ++x)
    for (int fx = 0; fx < 4; ++fx) {
      std::array<int, 3> fa;
      for (int k = 0, j = 0; k < 4; ++k)
        if (k != fx) fa[j++] = m_tets[x].v[k];
      std::sort(fa.begin(), fa.end());
      for (int y = 0; y < 5; ++y) {
        if (y == x) continue;
        for (int fy = 0; fy < 4; ++fy) {
          std::array<int, 3> fb;
          for (int k = 0, j = 0; k < 4; ++k)
            if (k != fy) fb[j++] = m_tets[y].v[k];
          std::sort(fb.begin(), fb.end());
          if (fa == fb) m_tets[x].n[fx] = y;
        }
      }
    }

  // Insertion in a fixed shuffled order: a lattice inserted row by row walks far each time.
  std::vector<int> order;
  for (size_t i = 0; i < count; ++i)
    if (static_cast<int>(i) != first[0] && static_cast<int>(i) != first[1] && static_cast<int>(i) != first[2] &&
        static_cast<int>(i) != first[3])
      order.push_back(static_cast<int>(i));
  uint32_t seed = 12345;
  for (size_t i = order.size(); i > 1; --i) {
    seed = seed * 1664525u + 1013904223u;
    std::swap(order[i - 1], order[seed % i]);
  }

  std::vector<int> mark(m_tets.size(), 0), cavity;
  std::unordered_map<uint64_t, std::pair<int, int>> open_faces;
  int stamp = 0, last = 0;
  for (int pi : order) {
    const P3& p = pt(pi);
    // Locate: walk towards p through finite cells; crossing the hull lands in a hull cell.
    int t = last;
    while (dead[t]) ++t %= static_cast<int>(m_tets.size());
    int start = -1;
    for (size_t step = 0; step < m_tets.size() + 8 && start < 0; ++step) {
      const Tet& c = m_tets[t];
      if (is_hull(c)) {
        if (conflict(t, p, lift[pi])) {
          start = t;
          break;
        }
        for (int k = 0; k < 4; ++k)
          if (c.v[k] < 0) t = c.n[k];
        continue;
      }
      int next = -1;
      for (int r = 0; r < 4 && next < 0; ++r) {
        const int f = static_cast<int>((r + step) % 4);
        if (orient_with(c, f, p) < -tol) next = c.n[f];
      }
      if (next >= 0) t = next;
      else if (conflict(t, p, lift[pi])) start = t;
      else break;  // on the cell's sphere within the lift: search below
    }
    if (start < 0)
      for (size_t k = 0; k < m_tets.size() && start < 0; ++k)
        if (!dead[k] && conflict(static_cast<int>(k), p, lift[pi])) start = static_cast<int>(k);
    if (start < 0) continue;  // cannot happen for points in general position

    // The cavity: every cell whose circumsphere (or outer half-space) holds p.
    ++stamp;
    mark.resize(m_tets.size(), 0);
    cavity.assign(1, start);
    mark[start] = stamp;
    for (size_t k = 0; k < cavity.size(); ++k)
      for (int f = 0; f < 4; ++f) {
        const int nb = m_tets[cavity[k]].n[f];
        if (mark[nb] != stamp && conflict(nb, p, lift[pi])) {
          mark[nb] = stamp;
          cavity.push_back(nb);
        }
      }
    // Fill it: each boundary face with p.
    open_faces.clear();
    for (int c : cavity) {
      for (int f = 0; f < 4; ++f) {
        const int nb = m_tets[c].n[f];
        if (mark[nb] == stamp) continue;
        Tet nt = m_tets[c];
        nt.v[f] = pi;
        nt.n = {-1, -1, -1, -1};
        nt.n[f] = nb;
        const int ni = add_cell(nt);
        mark.push_back(0);
        for (int k = 0; k < 4; ++k)
          if (m_tets[nb].n[k] == c) m_tets[nb].n[k] = ni;
        for (int j = 0; j < 4; ++j) {
          if (j == f) continue;
          int e[2], m = 0;
          for (int k = 0; k < 4; ++k)
            if (k != f && k != j) e[m++] = nt.v[k];
          const uint64_t key = (static_cast<uint64_t>(std::min(e[0], e[1]) + 1) << 32) |
                               static_cast<uint32_t>(std::max(e[0], e[1]) + 1);
          auto it = open_faces.find(key);
          if (it == open_faces.end()) {
            open_faces.emplace(key, std::make_pair(ni, j));
          } else {
            m_tets[ni].n[j] = it->second.first;
            m_tets[it->second.first].n[it->second.second] = ni;
            open_faces.erase(it);
          }
        }
        last = ni;
      }
    }
    for (int c : cavity) dead[c] = 1;
  }

  // Compact the live cells.
  std::vector<int> remap(m_tets.size(), -1);
  std::vector<Tet> live;
  for (size_t k = 0; k < m_tets.size(); ++k)
    if (!dead[k]) remap[k] = static_cast<int>(live.size()), live.push_back(m_tets[k]);
  for (Tet& t : live)
    for (int& nb : t.n) nb = remap[nb];
  m_tets = std::move(live);

  if (flat) {
    // The plane's triangles; the apex is no probe and the cells are not kept.
    for (const Tet& t : m_tets) {
      if (is_hull(t)) continue;
      std::array<int, 3> tri;
      int m = 0;
      bool has_apex = false;
      for (int v : t.v) {
        if (v == apex) has_apex = true;
        else if (m < 3) tri[m++] = v;
      }
      if (has_apex && m == 3) m_triangles.push_back(tri);
    }
    m_tets.clear();
    m_points.pop_back();
  } else {
    for (const Tet& t : m_tets) {
      if (!is_hull(t)) continue;
      std::array<int, 3> tri;
      int m = 0;
      for (int v : t.v)
        if (v >= 0) tri[m++] = v;
      m_triangles.push_back(tri);
    }
  }
  return true;
}

// -- Queries ---------------------------------------------------------------------------------

LightProbes::Weights LightProbes::FromTriangles(const double q[3]) const {
  const P3 p{q[0], q[1], q[2]};
  double best = std::numeric_limits<double>::infinity();
  Weights w;
  for (const auto& tri : m_triangles) {
    const P3 &a = m_points[tri[0]], &b = m_points[tri[1]], &c = m_points[tri[2]];
    const auto bc = ClosestOnTriangle(p, a, b, c);
    const P3 x = Add(Add(Mul(a, bc[0]), Mul(b, bc[1])), Mul(c, bc[2]));
    const double d = Dot(Sub(p, x), Sub(p, x));
    if (d < best) {
      best = d;
      w.count = 3;
      for (int k = 0; k < 3; ++k) w.index[k] = tri[k], w.weight[k] = static_cast<float>(bc[k]);
    }
  }
  return w;
}

LightProbes::Weights LightProbes::FromLine(const double q[3]) const {
  const double t = Dot(Sub(P3{q[0], q[1], q[2]}, m_line_origin), m_line_dir);
  Weights w;
  w.count = 1;
  if (t <= m_line_t.front()) return w.index[0] = m_line.front(), w.weight[0] = 1, w;
  if (t >= m_line_t.back()) return w.index[0] = m_line.back(), w.weight[0] = 1, w;
  const size_t k = static_cast<size_t>(std::upper_bound(m_line_t.begin(), m_line_t.end(), t) - m_line_t.begin());
  const double f = (t - m_line_t[k - 1]) / (m_line_t[k] - m_line_t[k - 1]);
  w.count = 2;
  w.index = {m_line[k - 1], m_line[k], 0, 0};
  w.weight = {static_cast<float>(1 - f), static_cast<float>(f), 0, 0};
  return w;
}

LightProbes::Weights LightProbes::GetWeights(Vector3 position, int& hint) {
  Tetrahedralize();
  Weights w;
  const double q[3] = {position.x, position.y, position.z};
  switch (m_kind) {
    case Kind::Empty: return w;
    case Kind::Single: w.count = 1, w.index[0] = 0, w.weight[0] = 1; break;
    case Kind::Line: w = FromLine(q); break;
    case Kind::Plane: w = FromTriangles(q); break;
    case Kind::Volume: {
      const P3 p{q[0], q[1], q[2]};
      const int cells = static_cast<int>(m_tets.size());
      auto finite = [&](int t) { return m_tets[t].v[0] >= 0 && m_tets[t].v[1] >= 0 && m_tets[t].v[2] >= 0 && m_tets[t].v[3] >= 0; };
      int t = hint >= 0 && hint < cells && finite(hint) ? hint : -1;
      for (int k = 0; t < 0 && k < cells; ++k)
        if (finite(k)) t = k;
      bool outside = false, found = false;
      for (int step = 0; step < cells + 8 && !found && !outside; ++step) {
        const Tet& c = m_tets[t];
        const P3 *v[4] = {&m_points[c.v[0]], &m_points[c.v[1]], &m_points[c.v[2]], &m_points[c.v[3]]};
        const double inv_vol = 1 / Orient(*v[0], *v[1], *v[2], *v[3]);
        double b[4];
        b[3] = 1;
        for (int f = 0; f < 3; ++f) {
          const P3* r[4] = {v[0], v[1], v[2], v[3]};
          r[f] = &p;
          b[f] = Orient(*r[0], *r[1], *r[2], *r[3]) * inv_vol;
          b[3] -= b[f];  // the four sum to 1
        }
        int worst = 0;
        for (int f = 1; f < 4; ++f)
          if (b[f] < b[worst]) worst = f;
        if (b[worst] >= -1e-12) {
          found = true;
          double sum = 0;
          for (double& x : b) sum += (x = std::max(x, 0.0));
          w.count = 4;
          for (int f = 0; f < 4; ++f) w.index[f] = c.v[f], w.weight[f] = static_cast<float>(b[f] / sum);
          hint = t;
          break;
        }
        const int next = c.n[worst];
        if (!finite(next)) outside = true;
        else t = next;
      }
      if (!found) w = FromTriangles(q);
      break;
    }
  }
  // A probe's own position is that probe alone; the nudge would blur it otherwise.
  for (int k = 0; k < w.count; ++k)
    if (const Vector3 at = m_positions[m_probe_of[w.index[k]]]; at.x == position.x && at.y == position.y && at.z == position.z) {
      w.count = 1;
      w.index[0] = w.index[k];
      w.weight[0] = 1;
      break;
    }
  for (int k = 0; k < w.count; ++k) w.index[k] = m_probe_of[w.index[k]];
  return w;
}

void LightProbes::Interpolate(Vector3 position, int& hint, SphericalHarmonicsL2& out) {
  const Weights w = GetWeights(position, hint);
  out.Clear();
  for (int k = 0; k < w.count; ++k) out.AddScaled(m_probes[w.index[k]], w.weight[k]);
}

void LightProbes::GetInterpolatedProbe(Vector3 position, const Renderer* renderer, SphericalHarmonicsL2& out) {
  LightProbes* probes = LightmapSettings::lightProbes.get();
  if (probes == nullptr) {
    out.Clear();
    return;
  }
  int& hint = probes->m_hints.try_emplace(renderer ? renderer->GetInstanceID() : 0, -1).first->second;
  probes->Interpolate(position, hint, out);
}

void LightmapSettings::SetLightProbes(LightProbes* probes) {
  lightProbes = probes;
  if (probes) probes->Tetrahedralize();
}

}  // namespace engine
