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

}  // namespace engine
