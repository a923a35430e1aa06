// Lifts its panel above the soft keyboard with the panel's anchored-y tween, and drops it
// back when the keyboard closes.
//
//   // a panel with a RectTransform and a Pelkar.UI.TweenAnchoredPosY, made after the handler:
//   panel->AddComponent<KeyboardEventProc>();           // registers with KeyboardEventHandler
//   // "540 0.25" with GlobalData scaleFactor 1.5, blackSide 0: tweens y to 360 in 0.25 s
//   // the hide message: y = 0 at once
#pragma once

#include "engine/core/Behaviour.h"

class KeyboardEventProc : public engine::Behaviour {
 public:
  void OnKeyboardWillShow(float height, float duration);
  void OnKeyboardHide();

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
