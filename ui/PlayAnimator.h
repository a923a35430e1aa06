// Plays an animator state once from "idle" and fades back to "idle" at a chosen point of it.
//
//   player->Play("attack", 0.8f, 0.2f);   // in "idle": fades to "attack" over 0.01 s
//   // once "attack" is current and 80 % through a cycle: fades to "idle" over 0.2 s
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

class PlayAnimator : public engine::Behaviour {
 public:
  static constexpr const char* kIdle = "idle";
  static constexpr float kFadeIn = 0.01f;

  float evenTime = 0;  // fraction of the state at which to fade back
  std::string strAnimationName;
  float blendingTime = 0;

  void Play(const std::string& name, float timer, float blendingTime);

  static void RegisterComponentType();

 protected:
  void Update() override;

 private:
  engine::Animator* animator();
  engine::Handle<engine::Animator> m_animator;
  bool m_looked_up = false;
};
