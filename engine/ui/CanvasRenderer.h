// What a canvas draws for one graphic: its vertices (or a mesh given directly), materials,
// texture, colour and alpha, clip rect and cull switch.
//
//   auto* cr = go->GetComponent<engine::CanvasRenderer>();   // Graphic adds one
//   cr->SetAlpha(0.5f);                   // multiplied in at draw time, no rebuild
//   cr->SetMesh(&mesh);                   // drawn instead of the graphic's own vertices
//   cr->set_cull(true);                   // draws nothing
//
// Vertices are in the object's local space; the canvas pass moves them to the canvas's space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class CanvasRenderer : public Behaviour {
 public:
  Color GetColor() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  float GetAlpha() const { return m_alpha; }
  void SetAlpha(float a) { m_alpha = a; }

  int materialCount() const { return static_cast<int>(m_materials.size()); }
  void set_materialCount(int n);
  void SetMaterial(Material* material, int index);
  Material* GetMaterial(int index = 0) const;
  void SetTexture(Texture* texture) { m_texture = texture; ++m_revision; }
  Texture* GetTexture() const { return m_texture.get(); }

  // A triangle list's vertices and indices (what Graphic::Rebuild hands over).
  void SetVertices(const VertexHelper& vh);
  void SetMesh(Mesh* mesh) { m_mesh = mesh; ++m_revision; }
  Mesh* mesh() const { return m_mesh.get(); }
  void Clear();

  bool cull() const { return m_cull; }
  void set_cull(bool value) { m_cull = value; }

  // The rect masks' clip in canvas space, set by the canvas pass each frame.
  bool hasClip() const { return m_has_clip; }
  const Rect& clipRect() const { return m_clip; }
  void EnableRectClipping(const Rect& r) { m_has_clip = true; m_clip = r; }
  void DisableRectClipping() { m_has_clip = false; }

  const std::vector<UIVertex>& vertices() const { return m_vertices; }
  const std::vector<uint32_t>& indices() const { return m_indices; }
  // Changes with every new mesh, material or texture.
  uint32_t revision() const { return m_revision; }

 private:
  Color m_color{1, 1, 1, 1};
  float m_alpha = 1;
  std::vector<Handle<Material>> m_materials;
  Handle<Texture> m_texture;
  Handle<Mesh> m_mesh;
  std::vector<UIVertex> m_vertices;
  std::vector<uint32_t> m_indices;
  bool m_cull = false;
  bool m_has_clip = false;
  Rect m_clip;
  uint32_t m_revision = 1;
};

}  // namespace engine
