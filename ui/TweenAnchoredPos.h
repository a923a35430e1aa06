// One coordinate of a rect's anchored position (the other kept), shared by the X and Y
// tweens. Disabling snaps to the end of the current direction and keeps mStarted.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

template <int kAxis>
class TweenAnchoredPos : public TweenKind<float, Lerp::Open> {
 public:
  // Has no effect.
  bool worldSpace = false;

  void Awake() override { rect(); }

  float value() override {
    engine::RectTransform* rect = this->rect();
    return rect ? rect->anchoredPosition()[kAxis] : 0.0f;
  }
  void set_value(float v) override {
    engine::RectTransform* rect = this->rect();
    if (rect == nullptr) return;
    engine::Vector2 p = rect->anchoredPosition();
    p[kAxis] = v;
    rect->set_anchoredPosition(p);
  }

 protected:
  TweenAnchoredPos() : TweenKind(0, 0) {}

  void OnDisable() override { set_value(mAmountPerDelta >= 0 ? to : from); }

 private:
  engine::RectTransform* rect() {
    if (mRect.get() == nullptr) mRect = dynamic_cast<engine::RectTransform*>(transform());
    return mRect.get();
  }
  engine::Handle<engine::RectTransform> mRect;
};

}  // namespace Pelkar::UI
