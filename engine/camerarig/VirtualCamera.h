// A virtual camera: a wish for where the real camera should be, which a CameraRig grants to
// the enabled one of highest priority.
//
//   auto* vcam = go->AddComponent<engine::VirtualCamera>();
//   vcam->follow = hero->transform();      // weak: a destroyed hero is no target
//   vcam->hasFramingBody = true;           // place the camera followDistance behind the target
//   vcam->followDistance = 8;
//   vcam->followScreenY = 0.5f;            // the target at mid height of the view
//   vcam->priority += 5;
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class VirtualCamera : public Behaviour {
 public:
  Handle<Transform> follow;
  int priority = 10;
  // The framing body: without it the camera takes this object's own placement.
  bool hasFramingBody = false;
  float followDistance = 10;
  float followScreenY = 0.5f;

  // The followed point: a TargetGroup's weighted mean when the target carries one, else the
  // target's position. False without a live target (or a group without live members).
  bool TargetPosition(Vector3& out) const;

  // The enabled virtual camera of highest priority; of equal ones, the last enabled.
  static VirtualCamera* Live();

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t m_enable_order = 0;
  static std::vector<VirtualCamera*>& Enabled();
};

}  // namespace engine
