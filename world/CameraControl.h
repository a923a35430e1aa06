// Fits its camera's viewport into the 16:9 to 2:1 range the game is laid out for, with bars
// above and below (narrower screens) or at the sides (wider ones).
//
//   scene data: {"type": "CameraControl"}   // beside the Camera; acts at its first update
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

class CameraControl : public engine::Behaviour {
 public:
  // The viewport for a screen of aspect a (width / height) starting from current.
  static engine::Rect FitViewport(float a, engine::Rect current);

  static void RegisterComponentType();

 protected:
  void Start() override;
};
