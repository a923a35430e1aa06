// Deferred cross-fades.
#include "ui/OverrideCrossFade.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

// Turns a stored request into at most one CrossFade call: an empty strAnimationName means nothing
// is pending, and the name is cleared even when no animator was found, so a request is dropped,
// not retried.
void OverrideCrossFade::Update() {
  if (strAnimationName.empty()) return;
  if (!m_looked_up) {
    m_looked_up = true;
    m_animator = GetComponent<engine::Animator>();
  }
  if (engine::Animator* a = m_animator.get()) a->CrossFade(strAnimationName, animationTime);
  strAnimationName.clear();
}

void OverrideCrossFade::RegisterComponentType() {
  engine::ComponentType::Register<OverrideCrossFade>("OverrideCrossFade")
      .Field("strAnimationName", &OverrideCrossFade::strAnimationName)
      .Field("animationTime", &OverrideCrossFade::animationTime);
}
