// Colours the first of a UI graphic, a sprite renderer, the renderer's material, a light and a UI graphic among the children; a light is on only while its colour is not black.
//
//   auto* tint = go->AddComponent<Pelkar::UI::TweenColor>();
//   tint->to = engine::Color::red; tint->PlayForward();
#pragma once

#include "ui/ColorTarget.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenColor : public TweenKind<engine::Color, Lerp::Clamped> {
 public:
  TweenColor() : TweenKind(engine::Color::white, engine::Color::white) {}
  void Cache();
  // Black without a target.
  engine::Color value() override;
  void set_value(engine::Color v) override;
  static void RegisterComponentType();
 private:
  bool mCached = false;
  ColorTarget mTarget;
};

}  // namespace Pelkar::UI
