// Drives the real camera on its object from the live virtual camera, once a frame after every
// LateUpdate (so targets moved there are seen), before the render.
//
//   cam_go->AddComponent<engine::Camera>();
//   cam_go->AddComponent<engine::CameraRig>();
//   player.Step(dt);   // the camera now sits where the live VirtualCamera wants it
//
// Placement: the virtual camera's rotation; with a framing body and a live target, the
// target lies followDistance ahead along the view and at followScreenY of the view height
// (0 bottom, 0.5 centre, 1 top); otherwise the virtual camera's own position.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraRig : public Behaviour {
 public:
  // Places this rig's camera for vcam now.
  void Place(const VirtualCamera& vcam);
  // True when the rig placed its camera in this frame's placement pass.
  bool placedThisFrame() const { return m_placed_frame == s_pass; }

  // Runs the placement pass (the frame hook calls it); then the camera shake.
  static void PlaceAll();

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_placed_frame = -1;
  static inline int s_pass = 0;
};

}  // namespace engine
