// A dissolve: "_Step" on the renderer's own material runs from beginValue to endValue
// through the curve for duration seconds, with the keyword "DISSOLVE_ON" switched on.
//
//   dissolve->ResetToBeginning();                       // restarts and enables
//   DissolveControl::ReplayOn(hero, 0, 1, 0.8f);        // every dissolve under hero
#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

class DissolveControl : public engine::Behaviour {
 public:
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float duration = 1;
  float beginValue = 0;
  float endValue = 1;

  void ResetToBeginning();
  engine::Material* material();

  // The scripts' entry: for each dissolve under obj, sets the three values and restarts it.
  static void ReplayOn(engine::GameObject* obj, float beginValue, float endValue, float duration);

  static void RegisterComponentType();

 protected:
  void Update() override;

 private:
  float timePassed = 0;
  engine::Handle<engine::Material> _material;
};
