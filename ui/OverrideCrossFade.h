// Defers a cross-fade of the object's animator to its next update; the last call of a frame
// wins.
//
//   fade->Play("run");            // over 0.2 s
//   fade->Play("jump", 0.5f);     // same frame: only "jump", over 0.5 s, at the next update
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

class OverrideCrossFade : public engine::Behaviour {
 public:
  static constexpr float kDefaultTime = 0.2f;

  std::string strAnimationName;
  float animationTime = kDefaultTime;

  void Play(const std::string& name) { Play(name, kDefaultTime); }
  void Play(const std::string& name, float time) {
    strAnimationName = name;
    animationTime = time;
  }

  static void RegisterComponentType();

 protected:
  void Update() override;

 private:
  engine::Handle<engine::Animator> m_animator;
  bool m_looked_up = false;
};
