/*
 * Rewinds each tween before playing it, because ResetToBeginning clears the started mark and so
 * makes Play count the delay anew.
 */
#include "ui/TweenReset.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "ui/Tweener.h"

void TweenReset::OnEnable() {
  for (Pelkar::UI::Tweener* tween : GetComponentsInChildren<Pelkar::UI::Tweener>()) {
    tween->ResetToBeginning();
    tween->Play(true);
  }
}

void TweenReset::RegisterComponentType() { engine::ComponentType::Register<TweenReset>("TweenReset"); }
