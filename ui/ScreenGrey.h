// An image effect on a camera that fades the rendered picture to grey along a curve, each
// time it is enabled or reset.
//
//   auto* grey = camera->gameObject()->AddComponent<ScreenGrey>();
//   grey->curShader = engine::Shader::Find("UI/ScreenGrey");
//   grey->curMaterial = material;       // using that shader; set before enabling
//   // over duration seconds "_Luminance" follows animationCurve from 0 to 1
#pragma once

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"

class ScreenGrey : public engine::Behaviour, public engine::ImageEffect {
 public:
  engine::Handle<engine::Shader> curShader;
  engine::Handle<engine::Material> curMaterial;
  float greyScaleAmount = 1;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float duration = 2;
  float timeEclapsed = 0;

  // Restarts the fade.
  void ResetToBeginning() { timeEclapsed = 0; }

  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void Update() override;
};
