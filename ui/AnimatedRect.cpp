/*
 * Stores the rect on enable and sets its width and height then and in each LateUpdate, overriding
 * sizes set elsewhere.
 */
#include "ui/AnimatedRect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace Pelkar::UI {

void AnimatedRect::OnEnable() {
  // Null when the object has a plain transform; LateUpdate then skips the write.
  mRect = dynamic_cast<engine::RectTransform*>(transform());
  LateUpdate();
}

void AnimatedRect::LateUpdate() {
  engine::RectTransform* rect = mRect.get();
  if (rect == nullptr) return;
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void AnimatedRect::RegisterComponentType() {
  engine::ComponentType::Register<AnimatedRect>("Pelkar.UI.AnimatedRect")
      .Field("width", &AnimatedRect::width)
      .Field("height", &AnimatedRect::height);
}

}  // namespace Pelkar::UI
