// Fades the first of a UI graphic, a sprite renderer, the renderer's material and a UI graphic among the children (other channels kept).
//
//   auto* fade = go->AddComponent<Pelkar::UI::TweenAlpha>();
//   fade->to = 0; fade->PlayForward();
#pragma once

#include "ui/ColorTarget.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenAlpha : public TweenKind<float, Lerp::Clamped> {
 public:
  TweenAlpha() : TweenKind(1, 1) {}
  void Cache();
  // 1 without a target.
  float value() override;
  void set_value(float v) override;
  static void RegisterComponentType();
 private:
  bool mCached = false;
  ColorTarget mTarget;
};

}  // namespace Pelkar::UI
