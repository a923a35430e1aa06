// One full-screen black fade for the whole application, drawn by the immediate-mode GUI
// while a SceneFader component is enabled in the current scene.
//
//   SceneFader::StartFadeOut(0.6f);   // darkens to black over 0.6 s, stays black
//   SceneFader::StartFadeIn(0.3f);    // clears from the current opacity over 0.3 s
//   SceneFader::RegisterComponentType();
#pragma once

#include "engine/core/Behaviour.h"

class SceneFader : public engine::Behaviour {
 public:
  static constexpr int kGuiDepth = -1000;

  // Shared by every fader, kept across scene loads.
  static inline bool start = false;
  static inline float fadeInTime = 0.3f;
  static inline float fadeOutTime = 0.6f;
  static inline float alpha = 0;
  static inline bool isFadeIn = false;

  static void StartFadeOut(float fadeTime);
  static void StartFadeIn(float fadeTime);

  // One GUI pass: steps the opacity by the frame time and draws the overlay.
  void OnGUI();

  static void RegisterComponentType();
  // The shared values back to their first ones.
  static void ResetForTests();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_gui_handler = 0;
};
