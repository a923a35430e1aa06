// The vertices a graphic builds, and the helper that collects them into triangles.
//
//   engine::VertexHelper vh;
//   engine::UIVertex v = engine::UIVertex::simpleVert;
//   v.position = {0, 0, 0};  vh.AddVert(v);      // ... three more corners
//   vh.AddTriangle(0, 1, 2);  vh.AddTriangle(2, 3, 0);
//   std::vector<engine::UIVertex> stream;
//   vh.GetUIVertexStream(stream);                // six vertices: a triangle list
//   vh.FillMesh(mesh);                           // positions, colours, uvs, triangles
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Mesh;

struct UIVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector4 uv0, uv1, uv2, uv3;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};

  // White, facing the viewer, everything else zero.
  static const UIVertex simpleVert;
};

// The extra vertex data a canvas hands its shaders (Canvas::additionalShaderChannels).
enum AdditionalCanvasShaderChannels {
  kShaderChannelNone = 0,
  kShaderChannelTexCoord1 = 1,
  kShaderChannelTexCoord2 = 2,
  kShaderChannelTexCoord3 = 4,
  kShaderChannelNormal = 8,
  kShaderChannelTangent = 16,
};

class VertexHelper {
 public:
  void Clear() { m_verts.clear(); m_indices.clear(); }
  int currentVertCount() const { return static_cast<int>(m_verts.size()); }
  int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

  void AddVert(const UIVertex& v) { m_verts.push_back(v); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv0);
  void AddTriangle(int a, int b, int c);
  // Four corners in order: two triangles (0 1 2, 2 3 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  // Replaces the contents with a triangle list, three vertices per triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // The same, taking the stream's storage instead of copying it: the stream gets the old
  // vertices' storage back (emptied), so a caller reusing it allocates nothing once grown.
  void SwapUIVertexTriangleStream(std::vector<UIVertex>& stream);
  // Turns the contents into the triangle list in place, each vertex written once: each(out,
  // count) then changes `count` (1 to Run) consecutive triangles just written at out[0 ..
  // 3 * count), so a caller can work on several at a time; the indices become 0, 1, 2, ...
  // Only when every index is a vertex and below the end of its triangle in the list (as
  // quads are), so nothing is overwritten before it is read, and the indices are whole
  // triangles; false, with nothing changed, otherwise.
  template <size_t Run = 1, class F>
  bool StreamTrianglesInPlace(F&& each);
  // The triangles as a list of vertices (three per triangle).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  UIVertex& vertex(int i) { return m_verts[i]; }
  const std::vector<UIVertex>& vertices() const { return m_verts; }
  const std::vector<uint32_t>& indices() const { return m_indices; }

  // Writes the vertices into mesh; channels picks the optional streams written.
  void FillMesh(Mesh& mesh, int channels = ~0) const;

 private:
  std::vector<UIVertex> m_verts;
  std::vector<uint32_t> m_indices;
};

template <size_t Run, class F>
bool VertexHelper::StreamTrianglesInPlace(F&& each) {
  static_assert(Run > 0);
  const size_t n = m_indices.size(), count = m_verts.size();
  if (n % 3 != 0) return false;
  for (size_t t = 0; t < n; t += 3) {
    const size_t below = std::min(count, t + 3);
    if (m_indices[t] >= below || m_indices[t + 1] >= below || m_indices[t + 2] >= below) return false;
  }
  // Triangles wholly past the old vertices are appended first (they overwrite nothing),
  // from vertices still as they were; the rest go from the back, each read before any
  // write reaches it. The triangle across the old end gets its missing slots first.
  const size_t whole = std::min(n, (count + 2) / 3 * 3);
  m_verts.reserve(n);
  if (whole > count) m_verts.resize(whole);
  for (size_t start = whole; start < n;) {
    const size_t end = std::min(n, start + 3 * Run);
    for (size_t j = start; j < end; ++j) m_verts.push_back(m_verts[m_indices[j]]);
    each(m_verts.data() + start, (end - start) / 3);
    start = end;
  }
  UIVertex* verts = m_verts.data();
  for (size_t end = whole; end > 0;) {
    const size_t start = end > 3 * Run ? end - 3 * Run : 0;
    for (size_t t = end; t > start;) {
      t -= 3;
      const uint32_t i0 = m_indices[t], i1 = m_indices[t + 1], i2 = m_indices[t + 2];
      if (i0 < t && i1 < t && i2 < t) {  // nothing read is written here: copied straight
        verts[t] = verts[i0];
        verts[t + 1] = verts[i1];
        verts[t + 2] = verts[i2];
      } else {
        const UIVertex a = verts[i0], b = verts[i1], c = verts[i2];
        verts[t] = a;
        verts[t + 1] = b;
        verts[t + 2] = c;
      }
    }
    each(verts + start, (end - start) / 3);
    end = start;
  }
  m_verts.resize(n);
  for (size_t j = 0; j < n; ++j) m_indices[j] = static_cast<uint32_t>(j);
  return true;
}

}  // namespace engine
