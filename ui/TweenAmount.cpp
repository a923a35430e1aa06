/*
 * Drives an image's fill amount through a handle looked up once, on first use.
 */
#include "ui/TweenAmount.h"

#include "engine/core/GameObject.h"

namespace Pelkar::UI {

engine::Image* TweenAmount::image() {
  if (!mCached) {
    // Set even when the lookup finds nothing, so an image added later goes unnoticed.
    mCached = true;
    mImage = GetComponent<engine::Image>();
  }
  return mImage.get();
}

float TweenAmount::value() {
  engine::Image* img = image();
  return img ? img->fillAmount() : 1.0f;
}

void TweenAmount::set_value(float v) {
  if (engine::Image* img = image()) img->set_fillAmount(v);
}

void TweenAmount::RegisterComponentType() { RegisterKind<TweenAmount>("Pelkar.UI.TweenAmount"); }

}  // namespace Pelkar::UI
