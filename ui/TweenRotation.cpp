/*
 * Applies the eased factor from Tweener as a local rotation; value and set_value go straight to
 * the transform and keep no copy.
 */
#include "ui/TweenRotation.h"

#include "engine/core/Transform.h"

namespace Pelkar::UI {

engine::Quaternion TweenRotation::value() const { return transform()->localRotation(); }

void TweenRotation::set_value(engine::Quaternion q) { transform()->set_localRotation(q); }

void TweenRotation::OnUpdate(float factor, bool) {
  if (quaternionLerp) {
    set_value(engine::Quaternion::Slerp(engine::Quaternion::Euler(from), engine::Quaternion::Euler(to), factor));
    return;
  }
  // Mixing the angles one by one lets a turn from 0 to 360 go full circle, where the other path
  // would see two equal rotations. The clamp stops a curve that overshoots 1 from turning past
  // `to`.
  const float t = std::clamp(factor, 0.0f, 1.0f);
  set_value(engine::Quaternion::Euler(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                      from.z + (to.z - from.z) * t));
}

void TweenRotation::RegisterComponentType() {
  engine::ComponentType::Register<TweenRotation>("Pelkar.UI.TweenRotation")
      .Base<Tweener>()
      .Field("from", &TweenRotation::from)
      .Field("to", &TweenRotation::to)
      .Field("quaternionLerp", &TweenRotation::quaternionLerp);
}

}  // namespace Pelkar::UI
