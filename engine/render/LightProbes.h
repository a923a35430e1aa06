// Baked light probes: positions with one SphericalHarmonicsL2 each, tetrahedralised so a point
// takes the light of the probes around it.
//
//   auto probes = std::make_unique<engine::LightProbes>();
//   probes->Set(positions, harmonics);                        // equal counts
//   engine::LightmapSettings::SetLightProbes(probes.get());   // the scene's; tetrahedralised now
//   engine::SphericalHarmonicsL2 sh;
//   engine::LightProbes::GetInterpolatedProbe({1, 0, 2}, renderer, sh);
//
// The scheme (docs/rendering.md): a Delaunay tetrahedralisation of the probes. Inside the hull a
// point takes the barycentric weights of the tetrahedron holding it, found by walking from the
// last tetrahedron that renderer was in; outside, the hull triangle nearest to it, weighted at
// the point's projection clamped into the triangle. Collinear probes use the segment rule,
// coplanar ones the triangle rule, one probe gives itself and none gives zero. Weights are never
// negative and sum to 1.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/SphericalHarmonicsL2.h"

namespace engine {

class Renderer;

class LightProbes : public Object {
 public:
  LightProbes();
  ~LightProbes() override;

  // Replaces the probes; a count mismatch keeps the shorter length (with a warning).
  void Set(std::vector<Vector3> positions, std::vector<SphericalHarmonicsL2> probes);
  const std::vector<Vector3>& positions() const { return m_positions; }
  const std::vector<SphericalHarmonicsL2>& bakedProbes() const { return m_probes; }
  // Changes the probes' light, keeping the tetrahedralisation.
  void set_bakedProbes(std::vector<SphericalHarmonicsL2> probes);
  int count() const { return static_cast<int>(m_positions.size()); }

  // Builds the cells (again only after Set); queries call it themselves.
  void Tetrahedralize();
  int tetrahedronCount() const;
  int hullTriangleCount() const { return static_cast<int>(m_triangles.size()); }

  // Up to four probes and their weights at position. hint is a cell to walk from, updated.
  struct Weights {
    int count = 0;
    std::array<int, 4> index{};
    std::array<float, 4> weight{};
  };
  Weights GetWeights(Vector3 position, int& hint);
  // The weighted sum of the probes at position.
  void Interpolate(Vector3 position, int& hint, SphericalHarmonicsL2& out);

  // The scene's probes (LightmapSettings::lightProbes) at position; the walk starts where this
  // renderer's last one ended (nullptr: a shared start). Zero without probes.
  static void GetInterpolatedProbe(Vector3 position, const Renderer* renderer, SphericalHarmonicsL2& out);

 private:
  struct Tet {
    std::array<int, 4> v;  // -1 is the vertex at infinity (a hull face's outside cell)
    std::array<int, 4> n;  // n[i]: the cell across the face opposite v[i]
  };
  enum class Kind { Empty, Single, Line, Plane, Volume };

  bool Build();
  Weights FromTriangles(const double q[3]) const;
  Weights FromLine(const double q[3]) const;

  std::vector<Vector3> m_positions;
  std::vector<SphericalHarmonicsL2> m_probes;
  bool m_built = false;
  Kind m_kind = Kind::Empty;
  std::vector<std::array<double, 3>> m_points;  // positions, nudged apart (see LightProbes.cpp)
  std::vector<int> m_probe_of;                  // point -> probe (duplicates share one point)
  std::vector<Tet> m_tets;
  std::vector<std::array<int, 3>> m_triangles;  // the hull's (Volume) or the plane's (Plane)
  std::vector<int> m_line;                      // Line: points in order along it
  std::vector<double> m_line_t;
  std::array<double, 3> m_line_origin{}, m_line_dir{};
  std::unordered_map<int, int> m_hints;  // renderer instance id -> cell
};

}  // namespace engine
