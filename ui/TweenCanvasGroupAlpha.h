// Fades the canvas group on its object and reports the alpha after every frame it runs.
//
//   auto* fade = go->AddComponent<Pelkar::UI::TweenCanvasGroupAlpha>();
//   fade->onCanvasGroupAlphaChged = [](float a) { ... };
//   fade->PlayForward();
#pragma once

#include "engine/ui/CanvasGroup.h"
#include "ui/OnCanvasGroupAlphaChged.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenCanvasGroupAlpha : public TweenKind<float, Lerp::Clamped> {
 public:
  TweenCanvasGroupAlpha() : TweenKind(1, 1) {}
  scripting::TypedCallback<OnCanvasGroupAlphaChged> onCanvasGroupAlphaChged;

  void Cache();
  float value() override;
  void set_value(float v) override;
  void SetCurrentValueToEnd() override { set_value(to); }
  static void RegisterComponentType();
 protected:
  void LateUpdate() override;

 private:
  bool mCached = false;
  engine::Handle<engine::CanvasGroup> mGroup;
};

}  // namespace Pelkar::UI
