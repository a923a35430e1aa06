// Mesh data and its upload: one buffer of non-interleaved streams, one index buffer.
#include "engine/render/Mesh.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Gl.h"

namespace engine {

// Keeps vertex streams and triangles in memory and copies them to GL buffers only when a draw
// needs them. Setters store data and raise m_revision through Touch; Bind compares it with
// m_uploaded and refills the buffers when they differ. m_generation ties the GL names to the
// context that made them, so a new context gets new names. Vertices must be set before triangles,
// because set_triangles checks its indices against them. The built-in shapes go through the same
// setters.
Mesh::Mesh(std::string name) : Object(std::move(name)) {}

// Device names, revision and generation keep their defaults, so the copy makes its own buffers at
// its first Bind and the two destructors don't delete the same names.
Mesh::Mesh(const Mesh& source)
    : Object(source.name()),
      m_vertices(source.m_vertices),
      m_normals(source.m_normals),
      m_tangents(source.m_tangents),
      m_colors(source.m_colors),
      m_triangles(source.m_triangles),
      m_index_format(source.m_index_format),
      m_bounds(source.m_bounds) {
  for (int i = 0; i < 4; ++i) m_uv[i] = source.m_uv[i];
}

Mesh::~Mesh() { FreeDevice(); }

void Mesh::FreeDevice() {
  // Names are deleted only in the context that made them; in a later one the same numbers may
  // belong to other objects. Generation 0 means nothing was made.
  if (m_generation != 0 && m_generation == GraphicsDevice::generation()) {
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_vbo);
    glDeleteBuffers(1, &m_ibo);
  }
  m_vao = m_vbo = m_ibo = 0;
  m_generation = 0;
}

void Mesh::set_vertices(std::vector<Vector3> v) {
  m_vertices = std::move(v);
  RecalculateBounds();
  Touch();
}

std::vector<Color32> Mesh::colors32() const {
  std::vector<Color32> out;
  for (const Color& c : m_colors) out.push_back(static_cast<Color32>(c));
  return out;
}

void Mesh::set_colors32(const std::vector<Color32>& v) {
  m_colors.clear();
  for (const Color32& c : v) m_colors.push_back(static_cast<Color>(c));
  Touch();
}

std::vector<Vector2> Mesh::uv(int channel) const {
  std::vector<Vector2> out;
  for (const Vector4& v : m_uv[channel & 3]) out.push_back({v.x, v.y});
  return out;
}

void Mesh::SetUVs(int channel, const std::vector<Vector2>& v) {
  std::vector<Vector4> wide;
  wide.reserve(v.size());
  for (const Vector2& e : v) wide.push_back({e.x, e.y, 0, 0});
  SetUVs(channel, std::move(wide));
}

void Mesh::SetUVs(int channel, std::vector<Vector4> v) {
  m_uv[channel & 3] = std::move(v);
  Touch();
}

bool Mesh::set_triangles(std::vector<uint32_t> t) {
  for (uint32_t i : t) {
    // Every index is checked before the move, so a refusal leaves the old triangles whole. With 4
    // vertices, 3 passes and 4 is refused.
    if (i >= m_vertices.size()) {
      Log::Error("Mesh '" + name() + "': triangle index " + std::to_string(i) + " is past its " +
                     std::to_string(m_vertices.size()) + " vertices", this);
      return false;
    }
  }
  m_triangles = std::move(t);
  if (m_vertices.size() > 65535) m_index_format = IndexFormat::UInt32;
  Touch();
  return true;
}

void Mesh::RecalculateBounds() {
  if (m_vertices.empty()) {
    m_bounds = Bounds();
    return;
  }
  // Starting from the first vertex, not from zero, keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 lo = m_vertices[0], hi = m_vertices[0];
  for (const Vector3& v : m_vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  m_bounds.SetMinMax(lo, hi);
}

void Mesh::Clear() {
  m_vertices.clear();
  m_normals.clear();
  m_tangents.clear();
  m_colors.clear();
  for (auto& u : m_uv) u.clear();
  m_triangles.clear();
  m_bounds = Bounds();
  Touch();
}

// Ask after Bind, which may still widen the format.
unsigned Mesh::glIndexType() const {
  return m_index_format == IndexFormat::UInt32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
}

bool Mesh::Bind() {
  if (m_vertices.empty() || m_triangles.empty() || !GraphicsDevice::initialized()) return false;
  if (m_generation != GraphicsDevice::generation()) {
    m_generation = 0;  // names of a lost context: forget them without deleting
    m_vao = m_vbo = m_ibo = 0;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    m_generation = GraphicsDevice::generation();
    m_uploaded = 0;
  }
  glBindVertexArray(m_vao);
  // The vertex array remembers the attribute layout and the index buffer, so an unchanged mesh
  // needs no more than the bind above.
  if (m_uploaded == m_revision) return true;
  const size_t n = m_vertices.size();
  struct Stream {
    int location, components;
    const void* data;
    size_t bytes;
  };
  std::vector<Stream> streams = {{0, 3, m_vertices.data(), n * sizeof(Vector3)}};
  // An optional stream joins only if it has one entry per vertex; a shorter one would be read past
  // its end. A mismatch is left out without an error.
  if (m_normals.size() == n) streams.push_back({1, 3, m_normals.data(), n * sizeof(Vector3)});
  if (m_tangents.size() == n) streams.push_back({2, 4, m_tangents.data(), n * sizeof(Vector4)});
  if (m_colors.size() == n) streams.push_back({3, 4, m_colors.data(), n * sizeof(Color)});
  for (int i = 0; i < 4; ++i)
    if (m_uv[i].size() == n) streams.push_back({4 + i, 4, m_uv[i].data(), n * sizeof(Vector4)});
  size_t total = 0;
  for (const Stream& s : streams) total += s.bytes;
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
  // The vertex array keeps the switches of the last upload; without this a stream since removed
  // would still be read at its old offset.
  for (int loc = 0; loc < 8; ++loc) glDisableVertexAttribArray(loc);
  size_t offset = 0;
  for (const Stream& s : streams) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(s.bytes), s.data);
    glEnableVertexAttribArray(s.location);
    // Stride 0 means tightly packed floats, and the pointer argument is a byte offset into the
    // bound buffer. Quad's 4 vertices put positions at 0, normals at 48 and uv at 96, 160 bytes in
    // all.
    glVertexAttribPointer(s.location, s.components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += s.bytes;
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  // Vertices can grow after set_triangles, so the count is tested again before indices are
  // narrowed to 16 bits.
  if (m_index_format == IndexFormat::UInt32 || n > 65535) {
    m_index_format = IndexFormat::UInt32;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_triangles.size() * 4), m_triangles.data(), GL_STATIC_DRAW);
  } else {
    std::vector<uint16_t> shorts(m_triangles.begin(), m_triangles.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2), shorts.data(), GL_STATIC_DRAW);
  }
  m_uploaded = m_revision;
  return true;
}

// -- Built-ins ----------------------------------------------------------------------------------

Mesh* Mesh::Quad() {
  // Built on the first call and not deleted, so callers share one mesh and see each other's
  // changes to it.
  static Mesh* const mesh = [] {
    auto* m = new Mesh("Quad");
    m->set_vertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    m->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->set_triangles({0, 1, 2, 2, 3, 0});
    return m;
  }();
  return mesh;
}

Mesh* Mesh::Cube() {
  static Mesh* const mesh = [] {
    auto* m = new Mesh("Cube");
    std::vector<Vector3> v, nrm;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
      // Two axes spanning the face, so that (u x w) points along n: corners wind clockwise
      // seen from outside, the front face of a left-handed world.
      const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
      // For n = +x, u is +y and w is +z. The y faces take u = +x, as a u parallel to n would give
      // a zero cross product.
      const Vector3 w = Vector3::Cross(n, u);
      const uint32_t base = static_cast<uint32_t>(v.size());
      const Vector3 c = n * 0.5f;
      v.push_back(c - u * 0.5f - w * 0.5f);
      v.push_back(c + u * 0.5f - w * 0.5f);
      v.push_back(c + u * 0.5f + w * 0.5f);
      v.push_back(c - u * 0.5f + w * 0.5f);
      for (int i = 0; i < 4; ++i) nrm.push_back(n);
      uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      t.insert(t.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    m->set_vertices(std::move(v));
    m->set_normals(std::move(nrm));
    m->set_uv(std::move(uv));
    m->set_triangles(std::move(t));
    return m;
  }();
  return mesh;
}

Mesh* Mesh::Sphere() {
  static Mesh* const mesh = [] {
    auto* m = new Mesh("Sphere");
    constexpr int kRings = 16, kSegments = 24;
    std::vector<Vector3> v, nrm;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;
    // Both loops include their end: 17 rings of 25 points, 425 vertices. The last column repeats
    // the first one's positions with u = 1 instead of 0, so the texture closes at the seam.
    for (int r = 0; r <= kRings; ++r) {
      const float phi = Mathf::PI * r / kRings;
      for (int s = 0; s <= kSegments; ++s) {
        const float theta = 2 * Mathf::PI * s / kSegments;
        const Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        v.push_back(n * 0.5f);
        nrm.push_back(n);
        uv.push_back({static_cast<float>(s) / kSegments, static_cast<float>(r) / kRings});
      }
    }
    for (int r = 0; r < kRings; ++r)
      for (int s = 0; s < kSegments; ++s) {
        // a is on ring r and b on the next ring up: r = 1, s = 2 gives 27 and 52. At the poles one
        // triangle of each pair has no area.
        const uint32_t a = r * (kSegments + 1) + s, b = a + kSegments + 1;
        t.insert(t.end(), {a, b, a + 1, a + 1, b, b + 1});
      }
    m->set_vertices(std::move(v));
    m->set_normals(std::move(nrm));
    m->set_uv(std::move(uv));
    m->set_triangles(std::move(t));
    return m;
  }();
  return mesh;
}

}  // namespace engine
