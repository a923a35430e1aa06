// A mesh: vertex streams, triangles (16- or 32-bit indices), bounds; uploaded to the device
// on the first draw after a change.
//
//   engine::Mesh quad;
//   quad.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
//   quad.set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
//   quad.set_triangles({0, 1, 2, 2, 3, 0});
//   quad.bounds();                         // recalculated with the vertices
//   engine::Mesh* cube = engine::Mesh::Cube();   // built-in, process-long
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

class Mesh : public Object {
 public:
  explicit Mesh(std::string name = {});
  ~Mesh() override;
  // A copy of source's data (a new object; uploads on its own).
  Mesh(const Mesh& source);

  const std::vector<Vector3>& vertices() const { return m_vertices; }
  // Also recalculates the bounds.
  void set_vertices(std::vector<Vector3> v);
  const std::vector<Vector3>& normals() const { return m_normals; }
  void set_normals(std::vector<Vector3> v) { m_normals = std::move(v); Touch(); }
  const std::vector<Vector4>& tangents() const { return m_tangents; }
  void set_tangents(std::vector<Vector4> v) { m_tangents = std::move(v); Touch(); }
  const std::vector<Color>& colors() const { return m_colors; }
  void set_colors(std::vector<Color> v) { m_colors = std::move(v); Touch(); }
  std::vector<Color32> colors32() const;
  void set_colors32(const std::vector<Color32>& v);
  // UV sets 0..3; each vertex carries up to four floats (uv, uv2, ...).
  std::vector<Vector2> uv(int channel = 0) const;
  void set_uv(std::vector<Vector2> v) { SetUVs(0, v); }
  void set_uv2(std::vector<Vector2> v) { SetUVs(1, v); }
  void SetUVs(int channel, const std::vector<Vector2>& v);
  void SetUVs(int channel, std::vector<Vector4> v);
  const std::vector<Vector4>& uvs4(int channel) const { return m_uv[channel & 3]; }

  const std::vector<uint32_t>& triangles() const { return m_triangles; }
  // Indices past the vertices are refused with an error line (the triangles unchanged).
  bool set_triangles(std::vector<uint32_t> t);
  IndexFormat indexFormat() const { return m_index_format; }
  // 16-bit indices reach 65,535 vertices; more need UInt32.
  void set_indexFormat(IndexFormat f) { m_index_format = f; Touch(); }
  int vertexCount() const { return static_cast<int>(m_vertices.size()); }

  const Bounds& bounds() const { return m_bounds; }
  void set_bounds(const Bounds& b) { m_bounds = b; }
  void RecalculateBounds();
  void Clear();

  // Built-ins: a unit quad in x/y centred on 0 (uv 0..1), a unit cube, a sphere of radius 0.5.
  static Mesh* Quad();
  static Mesh* Cube();
  static Mesh* Sphere();

  // -- Device side ----------------------------------------------------------------------------
  // Uploads when changed and binds the vertex array; false for an empty mesh or no device.
  bool Bind();
  int indexCount() const { return static_cast<int>(m_triangles.size()); }
  unsigned glIndexType() const;
  uint32_t revision() const { return m_revision; }

 private:
  void Touch() { ++m_revision; }
  void FreeDevice();

  std::vector<Vector3> m_vertices;
  std::vector<Vector3> m_normals;
  std::vector<Vector4> m_tangents;
  std::vector<Color> m_colors;
  std::vector<Vector4> m_uv[4];
  std::vector<uint32_t> m_triangles;
  IndexFormat m_index_format = IndexFormat::UInt16;
  Bounds m_bounds;
  uint32_t m_revision = 1;
  uint32_t m_uploaded = 0;
  uint32_t m_generation = 0;
  unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
};

}  // namespace engine
