// Tweens the orthographic size of the camera on its object.
//
//   auto* zoom = go->AddComponent<Pelkar::UI::TweenOrthoSize>();
//   zoom->to = 5; zoom->PlayForward();
#pragma once


#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenOrthoSize : public TweenKind<float, Lerp::Open> {
 public:
  TweenOrthoSize() : TweenKind(1, 1) {}
  float value() override;
  void set_value(float v) override;
  static void RegisterComponentType();

};

}  // namespace Pelkar::UI
