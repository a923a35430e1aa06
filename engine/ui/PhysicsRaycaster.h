// Finds the box colliders under a screen point through the camera on its object.
//
//   camera_go->AddComponent<engine::PhysicsRaycaster>();   // 3-D objects join the UI's raycast
//
// The camera's ray through the point meets the colliders nearest first (Physics::RaycastAll);
// they sort after every screen-space canvas, by distance among what cameras see.
#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class PhysicsRaycaster : public BaseRaycaster {
 public:
  PhysicsRaycaster() = default;

  int eventMask() const { return m_event_mask; }
  void set_eventMask(int mask) { m_event_mask = mask; }

  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
  Camera* eventCamera() const override;

  static void RegisterComponentType();

 private:
  int m_event_mask = -1;
};

}  // namespace engine
