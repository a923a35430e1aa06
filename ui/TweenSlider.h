// Tweens the value of the slider on its object; without one it logs and disables itself.
//
//   auto* bar = go->AddComponent<Pelkar::UI::TweenSlider>();
//   bar->from = 0.2f; bar->to = 0.8f; bar->PlayForward();
#pragma once

#include "engine/ui/Slider.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenSlider : public TweenKind<float, Lerp::Clamped> {
 public:
  TweenSlider() : TweenKind(1, 1) {}
  float value() override;
  void set_value(float v) override;
  static void RegisterComponentType();
 private:
  engine::Slider* slider();
  bool mCached = false;
  engine::Handle<engine::Slider> mSlider;
};

}  // namespace Pelkar::UI
