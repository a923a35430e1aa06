// Follows a target on chosen axes: per axis 1 follows, 0 keeps the own coordinate, between
// blends.
//
//   adv->target = hero;
//   adv->followFlag = {1, 0, 1};   // follow in x and z, keep the own height
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class FollowTargetAdvanced : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> target;
  engine::Vector3 followFlag{1, 1, 1};

  static void RegisterComponentType();

 protected:
  void Update() override;
};
