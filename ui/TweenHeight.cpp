/*
 * Reads and resizes the rect's height, casting the transform anew on each call; a transform that
 * is no rect reads 0 and ignores writes.
 */
#include "ui/TweenHeight.h"

#include "engine/core/RectTransform.h"

namespace Pelkar::UI {

float TweenHeight::value() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  return rect ? rect->rect().height : 0.0f;
}

void TweenHeight::set_value(float v) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, v);
}

void TweenHeight::RegisterComponentType() { RegisterKind<TweenHeight>("Pelkar.UI.TweenHeight"); }

}  // namespace Pelkar::UI
