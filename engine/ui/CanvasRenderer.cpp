// A graphic's drawable state.
#include "engine/ui/CanvasRenderer.h"

namespace engine {

void CanvasRenderer::set_materialCount(int n) {
  // A negative count empties the list. Growing adds empty handles, for which GetMaterial returns
  // null.
  m_materials.resize(static_cast<size_t>(std::max(0, n)));
  ++m_revision;
}

void CanvasRenderer::SetMaterial(Material* material, int index) {
  if (index < 0) return;
  // Setting index 2 on an empty list makes three slots, the first two empty.
  if (index >= materialCount()) m_materials.resize(static_cast<size_t>(index) + 1);
  m_materials[index] = material;
  ++m_revision;
}

Material* CanvasRenderer::GetMaterial(int index) const {
  return index >= 0 && index < materialCount() ? m_materials[index].get() : nullptr;
}

void CanvasRenderer::SetVertices(const VertexHelper& vh) {
  m_vertices = vh.vertices();
  m_indices = vh.indices();
  ++m_revision;
}

// Drops the geometry only; materials, texture, colour and clip stay as they were.
void CanvasRenderer::Clear() {
  m_vertices.clear();
  m_indices.clear();
  m_mesh = nullptr;
  ++m_revision;
}

}  // namespace engine
