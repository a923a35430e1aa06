/*
 * Reads the width from the rect and writes it through the anchor-aware size setter. A transform
 * that is not a RectTransform reads as 0 and ignores writes.
 */
#include "ui/TweenWidth.h"

#include "engine/core/RectTransform.h"

namespace Pelkar::UI {

float TweenWidth::value() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  return rect ? rect->rect().width : 0.0f;
}

void TweenWidth::set_value(float v) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, v);
}

void TweenWidth::RegisterComponentType() { RegisterKind<TweenWidth>("Pelkar.UI.TweenWidth"); }

}  // namespace Pelkar::UI
