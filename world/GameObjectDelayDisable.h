// Hides its object after a delay; disabling the component alone hides it too.
//
//   GameObjectDelayDisable::DisableGameObjectDelay(fx, 2, true);   // fx hides 2 s from now
#pragma once

#include "engine/core/Behaviour.h"

class GameObjectDelayDisable : public engine::Behaviour {
 public:
  bool resetTimeOnEnable = true;
  bool hideOnDisable = true;
  float delay = 1;

  void ResetToBeginning() { curTime = 0; }
  float elapsed() const { return curTime; }

  // The scripts' entry: adds the component when missing, sets delay when positive and
  // restarts the timer when reset_now.
  static void DisableGameObjectDelay(engine::GameObject* obj, float delay, bool reset_now);

  static void RegisterComponentType();

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float curTime = 0;
};
