// Holds the mesh a MeshRenderer on the same object draws.
//
//   auto* f = go->AddComponent<engine::MeshFilter>();
//   f->set_sharedMesh(engine::Mesh::Cube());
//   f->mesh();     // this filter's own copy, made on first access, freed with the filter
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  ~MeshFilter() override;

  Mesh* sharedMesh() const { return m_shared.get(); }
  // Drops the own copy unless mesh is it.
  void set_sharedMesh(Mesh* mesh);
  Mesh* mesh();
  void set_mesh(Mesh* mesh) { set_sharedMesh(mesh); }

  static void RegisterComponentType();

 private:
  Handle<Mesh> m_shared;
  std::unique_ptr<Mesh> m_own;
};

}  // namespace engine
