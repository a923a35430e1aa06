// Draws the mesh of the object's MeshFilter, one material per sub-mesh slot (one sub-mesh:
// every material draws the whole mesh).
//
//   go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Sphere());
//   go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&lit);
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, std::vector<DrawRequest>& out) override;
  static void RegisterComponentType();
};

}  // namespace engine
