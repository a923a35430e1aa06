// Restarts every tween on its object and its active children whenever it is enabled.
//
//   panel->AddComponent<TweenReset>();
//   panel->SetActive(true);          // every tween below: ResetToBeginning, Play(true)
#pragma once

#include "engine/core/Behaviour.h"

class TweenReset : public engine::Behaviour {
 public:
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
};
