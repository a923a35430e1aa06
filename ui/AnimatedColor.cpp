/*
 * Finds the graphic on enable, then overwrites its whole colour, alpha included, there and in each
 * LateUpdate; without a graphic it does nothing.
 */
#include "ui/AnimatedColor.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace Pelkar::UI {

void AnimatedColor::OnEnable() {
  mWidget = GetComponent<engine::Graphic>();
  LateUpdate();
}

void AnimatedColor::LateUpdate() {
  if (engine::Graphic* g = mWidget.get()) g->set_color(color);
}

void AnimatedColor::RegisterComponentType() {
  engine::ComponentType::Register<AnimatedColor>("Pelkar.UI.AnimatedColor").Field("color", &AnimatedColor::color);
}

}  // namespace Pelkar::UI
