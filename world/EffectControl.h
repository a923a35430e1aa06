// Pauses and resumes a whole effect: its particle systems and animators.
//
//   fx->GetComponent<EffectControl>()->Pause();    // collects them on first use
//   fx->GetComponent<EffectControl>()->Resume();
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class EffectControl : public engine::Behaviour {
 public:
  void Set();
  void Pause();
  void Resume();

  static void RegisterComponentType();

 private:
  std::vector<engine::Handle<engine::ParticleSystem>> _particleSystem;
  std::vector<engine::Handle<engine::Animator>> _animators;
  bool inited = false;
};
