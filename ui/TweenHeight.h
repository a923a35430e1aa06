// Tweens the height of the rect on its object, with its current anchors.
//
//   auto* grow = go->AddComponent<Pelkar::UI::TweenHeight>();
//   grow->to = 300; grow->PlayForward();
#pragma once


#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenHeight : public TweenKind<float, Lerp::Open> {
 public:
  TweenHeight() : TweenKind(100, 100) {}
  float value() override;
  void set_value(float v) override;
  static void RegisterComponentType();

};

}  // namespace Pelkar::UI
