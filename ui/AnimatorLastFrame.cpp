// The last frame of a state.
#include "ui/AnimatorLastFrame.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AnimatorLastFrame::Start() {
  auto* animator = GetComponent<engine::Animator>();
  if (animator == nullptr) {
    engine::Log::Error(gameObject()->name() + " has no animator", this);
    return;
  }
  // The animator is checked first, so an object that lacks both an animator and a state name logs
  // only the missing animator.
  if (animationStateName.empty()) {
    engine::Log::Error("animation name cannot be null", this);
    return;
  }
  // The last argument is the normalized time: 1.0 puts the state at its end, where 0.0 would start
  // it.
  animator->Play(animationStateName, -1, 1.0f);
}

void AnimatorLastFrame::RegisterComponentType() {
  engine::ComponentType::Register<AnimatorLastFrame>("AnimatorLastFrame")
      .Field("animationStateName", &AnimatorLastFrame::animationStateName);
}
