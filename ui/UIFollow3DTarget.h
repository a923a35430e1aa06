// Keeps a UI element over a 3D object: after every frame's updates the element (a direct
// child of `mCanvas`) is placed at the target's viewport position in the canvas rect.
//
//   follow->SetFollowInfo(world_camera, canvas_rect, hero);   // placed now, then every frame
//   follow->offset = {0, 40, 0};                               // 40 canvas units above
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

class UIFollow3DTarget : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> mTarget;
  engine::Handle<engine::Camera> mWCamera;
  engine::Handle<engine::RectTransform> mCanvas;
  engine::Vector3 offset{0, 0, 0};

  void SetFollowInfo(engine::Camera* wCamera, engine::RectTransform* canvas, engine::GameObject* target);
  // Nothing unless target, camera and canvas are all there.
  void UpdatePosition();
  void LateUpdate() override { UpdatePosition(); }

  static void RegisterComponentType();
};
