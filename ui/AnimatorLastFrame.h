// Shows the last frame of an animator state when first updated.
//
//   scene data: {"type": "AnimatorLastFrame", "fields": {"animationStateName": "open"}}
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class AnimatorLastFrame : public engine::Behaviour {
 public:
  std::string animationStateName;

  static void RegisterComponentType();

 protected:
  void Start() override;
};
