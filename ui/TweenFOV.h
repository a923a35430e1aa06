// Tweens the field of view (degrees) of the camera on its object.
//
//   auto* zoom = go->AddComponent<Pelkar::UI::TweenFOV>();
//   zoom->to = 30; zoom->PlayForward();
#pragma once


#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenFOV : public TweenKind<float, Lerp::Open> {
 public:
  TweenFOV() : TweenKind(45, 45) {}
  float value() override;
  void set_value(float v) override;
  static void RegisterComponentType();

};

}  // namespace Pelkar::UI
