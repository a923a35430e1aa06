// Fits the canvas on its object to the screen: a constant pixel size scaled so the 1280 x 720
// design fills the height, or the width on screens narrower than 16:9; publishes the scale
// and the free band above and below in GlobalData.
//
//   go->AddComponent<CanvasControl>();   // 2048 x 1536: scaleFactor 1.6, blackSide 120
#pragma once

#include "engine/core/Behaviour.h"

class CanvasControl : public engine::Behaviour {
 public:
  static constexpr float s_baseHeight = 720.0f;
  static constexpr float s_targetMinAspect = 16.0f / 9.0f;  // 1.7777778f

  void SetCanvasScaler();

  static void RegisterComponentType();

 protected:
  void Start() override { SetCanvasScaler(); }
};

// Sizes its full-screen panel to the design screen stretched to the real aspect ratio: 1280
// wide on screens narrower than 16:9, else 720 high. Reads the real screen size.
class RectTransformControl : public engine::Behaviour {
 public:
  static constexpr float s_baseHeight = CanvasControl::s_baseHeight;
  static constexpr float s_targetMinAspect = CanvasControl::s_targetMinAspect;

  static void RegisterComponentType();

 protected:
  void Start() override;
};
