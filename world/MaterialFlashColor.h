// A hit flash: "_FlashColorRange" on the renderer's own material runs from begin to end
// through the curve for duration seconds after each enable, then returns to 0.
//
//   flash->duration = 0.5f;
//   flash->set_enabled(true);    // (again) replays it
//   MaterialFlashColor::PlayOn(hero, 0.3f);   // every stopped flash under hero
#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

class MaterialFlashColor : public engine::Behaviour {
 public:
  float beginFlashColorRange = 0.5f;
  float endFlashColorRange = 0.8f;
  float duration = 0.5f;
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  void Run() { passTime = 0; }
  engine::Material* material();

  // The scripts' entry: for each flash under obj that is disabled, sets duration and
  // enables it (an enabled one is left running).
  static void PlayOn(engine::GameObject* obj, float duration);

  static void RegisterComponentType();

 protected:
  void OnEnable() override { passTime = 0; }
  void Update() override;

 private:
  float passTime = 0;
  engine::Handle<engine::Material> m_Material;
};
