// Destroys its own object when told to (animation events call it by name).
//
//   fx->GetComponent<DestroyMySelf>()->DestroySelf();   // fx gone at the end of the frame
#pragma once

#include "engine/core/Behaviour.h"

class DestroyMySelf : public engine::Behaviour {
 public:
  void DestroySelf();
  static void RegisterComponentType();
};
