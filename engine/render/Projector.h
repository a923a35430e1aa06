// A projector: draws its material onto the renderers inside its frustum (the receivers),
// after a camera's opaque renderers.
//
//   auto* p = go->AddComponent<engine::Projector>();
//   p->orthographic = true;  p->orthographicSize = 2;
//   p->material = &shadow;    // "Fx/ProjectorShadow", say; "_ProjectorMatrix" maps world to it
//   p->ignoreLayers = 1 << 5; // objects on layer 5 receive nothing
#pragma once

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Projector : public Behaviour {
 public:
  Projector();
  ~Projector() override;

  bool orthographic = false;
  float orthographicSize = 10;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  float fieldOfView = 60;
  float aspectRatio = 1;
  int ignoreLayers = 0;
  Handle<Material> material;

  // World to the projector's clip space (x, y, z in -1..1 inside its frustum).
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToProjector() const;

  static const std::vector<Projector*>& all();
  static void RegisterComponentType();
};

}  // namespace engine
