// Keeps its object on a target's position plus an offset, after every update of the frame.
//
//   go->AddComponent<FollowTarget>()->Follow(hero);   // go sits on hero from now on
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class FollowTarget : public engine::Behaviour {
 public:
  engine::Vector3 offset;

  // The target becomes go's transform; without go the old target stays.
  void Follow(engine::GameObject* go) {
    if (go != nullptr) target = go->transform();
  }
  engine::Transform* followed() const { return target.get(); }

  static void RegisterComponentType();

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<engine::Transform> target;
};
