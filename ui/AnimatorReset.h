// Puts an animator back to the state it started in whenever its object is enabled again.
//
//   scene data: {"type": "AnimatorReset"}   // beside the Animator; acts from the second enable on
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

class AnimatorReset : public engine::Behaviour {
 public:
  int firstStateHash = 0;
  engine::Handle<engine::Animator> animator;
  bool firstStartUp = true;

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnEnable() override;
};
