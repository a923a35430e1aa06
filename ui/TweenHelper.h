// One-call tween set-ups for the scripts (library "TweenHelper"). Each does nothing when the
// object or the tween it needs is missing.
//
//   TweenHelper::PlayTweenScaleComponent(icon, 0.8f, 1.0f, 0.2f);
//   TweenHelper::FilterTweenAlphaComp(panel, 0);     // fades from where it stands
#pragma once

#include "engine/lua/FunctionRef.h"

namespace engine {
class GameObject;
}

class TweenHelper {
 public:
  static void PlayTweenValueComponent(engine::GameObject* go, float from, float to, float time,
                                      engine::lua::FunctionRef fn);
  static void PlayTweenScaleComponent(engine::GameObject* go, float from, float to, float duration);
  static void SetTweenScaleComponent(engine::GameObject* go, float from, float to, float duration, float delay);
  static void SetUITweenPositionComponent(engine::GameObject* go, float xFrom, float xTo, float yFrom, float yTo,
                                          float duration, float delay);
  static void ReplayTweenComponent(engine::GameObject* go);
  static void FilterTweenAmountComp(engine::GameObject* go, float to);
  static void FilterTweenAlphaComp(engine::GameObject* go, float to);
  static void FilterTweenSliderComp(engine::GameObject* go, float to);
};
