/*
 * Finds the slider on first use and serves both reads and writes of the value through the kept
 * handle.
 */
#include "ui/TweenSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Pelkar::UI {

engine::Slider* TweenSlider::slider() {
  if (!mCached) {
    // Set before the search, so a missing slider is looked for and logged once; after that reads
    // give 0 and writes do nothing.
    mCached = true;
    mSlider = GetComponent<engine::Slider>();
    if (mSlider.get() == nullptr) {
      engine::Log::Error("TweenSlider needs an Slider to work with", this);
      set_enabled(false);
    }
  }
  return mSlider.get();
}

float TweenSlider::value() {
  engine::Slider* s = slider();
  return s ? s->value() : 0.0f;
}

void TweenSlider::set_value(float v) {
  if (engine::Slider* s = slider()) s->set_value(v);
}

void TweenSlider::RegisterComponentType() { RegisterKind<TweenSlider>("Pelkar.UI.TweenSlider"); }

}  // namespace Pelkar::UI
