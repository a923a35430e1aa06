// Plays a state once from "idle".
#include "ui/PlayAnimator.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

// The flag is set before the lookup, so a missing animator is remembered too and not searched for
// again.
engine::Animator* PlayAnimator::animator() {
  if (!m_looked_up) {
    m_looked_up = true;
    m_animator = GetComponent<engine::Animator>();
  }
  return m_animator.get();
}

void PlayAnimator::Play(const std::string& name, float timer, float blending) {
  strAnimationName = name;
  engine::Animator* a = animator();
  if (a == nullptr || !a->GetCurrentAnimatorStateInfo(0).IsName(kIdle)) return;
  evenTime = timer;
  blendingTime = blending;
  // An empty name stores the timings but starts no fade.
  if (!name.empty()) a->CrossFade(name, kFadeIn);
}

void PlayAnimator::Update() {
  if (strAnimationName.empty()) return;
  engine::Animator* a = animator();
  if (a == nullptr) return;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  // During the fade in, "idle" can still be the current state, so this waits for the named one.
  if (!info.IsName(strAnimationName)) return;
  // Only the fraction within the current cycle counts: 2.85 gives 0.85 and passes an evenTime of
  // 0.8, while 1.3 gives 0.3 and waits.
  if (info.normalizedTime - std::floor(info.normalizedTime) < evenTime) return;
  a->CrossFade(kIdle, blendingTime);
  // Clearing the name makes later updates return early, so the fade back is requested once.
  strAnimationName.clear();
}

void PlayAnimator::RegisterComponentType() {
  engine::ComponentType::Register<PlayAnimator>("PlayAnimator")
      .Field("evenTime", &PlayAnimator::evenTime)
      .Field("strAnimationName", &PlayAnimator::strAnimationName)
      .Field("blendingTime", &PlayAnimator::blendingTime);
}
