// Effect helpers: the look-up the effect components share and the scripts' one static
// operation, recolouring every particle system under an object.
//
//   EffectHelper::SetParticleSystemColor(fx, {1, 0, 0, 1});   // red, restarted with fx
//   ComponentsUnder<engine::ParticleSystem>(fx);               // fx's own and its active descendants'
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

// The components on go itself (whatever its state) and on its descendants active in the
// hierarchy.
template <class T>
std::vector<T*> ComponentsUnder(engine::GameObject* go) {
  std::vector<T*> out;
  if (go == nullptr) return out;
  go->GetComponents(out);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->GetComponentsInChildren(out, false);
  return out;
}

struct EffectHelper {
  // Gives every particle system under obj the constant start colour, then deactivates and
  // reactivates obj so they restart; without obj, "gameObject is null" is logged.
  static void SetParticleSystemColor(engine::GameObject* obj, engine::Color color);
};
