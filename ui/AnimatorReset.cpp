// Back to the first state on every enable but the first.
#include "ui/AnimatorReset.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

void AnimatorReset::Awake() {
  animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.get()) firstStateHash = a->GetCurrentAnimatorStateInfo(0).fullPathHash;
}

void AnimatorReset::OnEnable() {
  if (!firstStartUp) {
    if (engine::Animator* a = animator.get()) {
      a->Play(firstStateHash, -1, 0.0f);
      a->Update(0);  // the pose applies at once
    }
  }
  firstStartUp = false;
}

void AnimatorReset::RegisterComponentType() {
  engine::ComponentType::Register<AnimatorReset>("AnimatorReset")
      .Field("firstStateHash", &AnimatorReset::firstStateHash)
      .Field("firstStartUp", &AnimatorReset::firstStartUp);
}
