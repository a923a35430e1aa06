// The base of the components that find objects under a screen point for the event system.
//
//   struct Mine : engine::BaseRaycaster {
//     void Raycast(const engine::PointerEventData& e, std::vector<engine::RaycastResult>& out) override;
//   };
//   engine::BaseRaycaster::all();    // the enabled raycasters, in the order they were enabled
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

class Camera;

class BaseRaycaster : public Behaviour {
 public:
  ~BaseRaycaster() override;

  // Appends the objects under e.position; the event system sorts every raycaster's results.
  virtual void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) = 0;
  // The camera whose screen the raycaster works in (nullptr: the screen itself).
  virtual Camera* eventCamera() const { return nullptr; }

  static const std::vector<BaseRaycaster*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
