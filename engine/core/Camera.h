// A camera on a scene object; the rendering layer fills it in later.
//
//   auto* camera = go->AddComponent<engine::Camera>();
//   camera->depth = 1;
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Declared now so camera callbacks have a type to name; rendering adds the rest.
class Camera : public Behaviour {
 public:
  float depth = 0;

  static void RegisterComponentType() {
    ComponentType::Register<Camera>("Camera").Field("depth", &Camera::depth);
  }
};

}  // namespace engine
