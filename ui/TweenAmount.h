// Fills the UI image on its object.
//
//   auto* fill = go->AddComponent<Pelkar::UI::TweenAmount>();
//   fill->from = 0; fill->to = 1; fill->PlayForward();
#pragma once

#include "engine/ui/Image.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenAmount : public TweenKind<float, Lerp::Clamped> {
 public:
  TweenAmount() : TweenKind(1, 1) {}
  float value() override;
  void set_value(float v) override;
  static void RegisterComponentType();
 private:
  engine::Image* image();
  bool mCached = false;
  engine::Handle<engine::Image> mImage;
};

}  // namespace Pelkar::UI
