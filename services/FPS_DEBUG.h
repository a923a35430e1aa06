// The frame-rate label: frames counted over about a second, drawn at the top left by the
// immediate-mode GUI while the component is enabled.
//
//   gameObject->AddComponent<FPS_DEBUG>();   // or "FPS_DEBUG" in scene data
//   FPS_DEBUG::RegisterComponentType();
#pragma once

#include "engine/core/Behaviour.h"

class FPS_DEBUG : public engine::Behaviour {
 public:
  float fpsMeasuringDelta = 1.0f;
  float timePassed = 0;
  int m_FrameCount = 0;
  float m_FPS = 0;

  // One GUI pass: the last measured rate as a label at (10, 10), 100 x 50.
  void OnGUI();

  static void RegisterComponentType();

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_gui_handler = 0;
};
