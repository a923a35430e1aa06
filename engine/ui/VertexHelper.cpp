// Collecting a graphic's vertices and triangles.
#include "engine/ui/VertexHelper.h"

#include "engine/render/Mesh.h"

namespace engine {

// Gathers vertices and triangle indices in two lists, then copies them into a Mesh. Shapes can be
// appended vertex by vertex or as quads, while the two triangle stream methods replace the whole
// content. GetUIVertexStream goes the other way, expanding the indices into a flat list with three
// vertices per triangle.
const UIVertex UIVertex::simpleVert{};

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
  UIVertex v = UIVertex::simpleVert;
  v.position = position;
  v.color = color;
  v.uv0 = {uv0.x, uv0.y, 0, 0};
  m_verts.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  m_indices.push_back(static_cast<uint32_t>(a));
  m_indices.push_back(static_cast<uint32_t>(b));
  m_indices.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  // Read before the vertices are added, so the indices are relative to this quad. With 4 vertices
  // present, the triangles are 4, 5, 6 and 6, 7, 4.
  const int start = currentVertCount();
  for (const UIVertex& v : quad) m_verts.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  Clear();
  m_verts = stream;
  // Rounds down to whole triangles: 7 vertices give 6 indices, and the seventh stays unreferenced.
  const int n = static_cast<int>(stream.size()) / 3 * 3;
  for (int i = 0; i < n; ++i) m_indices.push_back(static_cast<uint32_t>(i));
}

void VertexHelper::SwapUIVertexTriangleStream(std::vector<UIVertex>& stream) {
  const size_t capacity = stream.capacity();
  // Takes over the caller's buffer without copying. The caller gets the old buffer back, emptied
  // and with at least the capacity it handed in.
  m_verts.swap(stream);
  stream.clear();
  // Grown here, on the first rebuild of a size, rather than on the next.
  stream.reserve(capacity);
  const uint32_t n = static_cast<uint32_t>(m_verts.size()) / 3 * 3;
  m_indices.resize(n);
  for (uint32_t i = 0; i < n; ++i) m_indices[i] = i;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(m_indices.size());
  for (uint32_t i : m_indices)
    if (i < m_verts.size()) stream.push_back(m_verts[i]);
}

void VertexHelper::FillMesh(Mesh& mesh, int channels) const {
  std::vector<Vector3> positions, normals;
  std::vector<Vector4> tangents, uv[4];
  std::vector<Color32> colors;
  for (const UIVertex& v : m_verts) {
    positions.push_back(v.position);
    colors.push_back(v.color);
    uv[0].push_back(v.uv0);
    uv[1].push_back(v.uv1);
    uv[2].push_back(v.uv2);
    uv[3].push_back(v.uv3);
    normals.push_back(v.normal);
    tangents.push_back(v.tangent);
  }
  // Old content goes first. Positions, colors and the first UV set are written regardless of
  // channels; the rest need their flag.
  mesh.Clear();
  mesh.set_vertices(std::move(positions));
  mesh.set_colors32(colors);
  mesh.SetUVs(0, std::move(uv[0]));
  if (channels & kShaderChannelTexCoord1) mesh.SetUVs(1, std::move(uv[1]));
  if (channels & kShaderChannelTexCoord2) mesh.SetUVs(2, std::move(uv[2]));
  if (channels & kShaderChannelTexCoord3) mesh.SetUVs(3, std::move(uv[3]));
  if (channels & kShaderChannelNormal) mesh.set_normals(std::move(normals));
  if (channels & kShaderChannelTangent) mesh.set_tangents(std::move(tangents));
  // Up to 65535 vertices, the highest index is 65534 and fits 16 bits. The format is chosen before
  // the triangles are set.
  if (m_verts.size() > 65535) mesh.set_indexFormat(IndexFormat::UInt32);
  mesh.set_triangles(m_indices);
}

}  // namespace engine
