// Gives its camera its own value of the global shader float "_LightRotation" while it
// renders: 3.05, with the value before restored afterwards.
//
//   scene data: {"type": "CameraModelRotation"}   // beside the model camera
#pragma once

#include "engine/core/Behaviour.h"

class CameraModelRotation : public engine::Behaviour {
 public:
  static constexpr float kModelLightRotation = 3.05f;

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float rotation = 0;
  int m_pre = 0;
  int m_post = 0;
};
