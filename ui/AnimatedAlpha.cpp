/*
 * Finds the graphic on enable and writes alpha into it then and in each LateUpdate.
 */
#include "ui/AnimatedAlpha.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace Pelkar::UI {

void AnimatedAlpha::OnEnable() {
  mWidget = GetComponent<engine::Graphic>();
  LateUpdate();
}

void AnimatedAlpha::LateUpdate() {
  engine::Graphic* g = mWidget.get();
  if (g == nullptr) return;
  // Reads the colour back first, so red, green and blue set elsewhere are kept.
  engine::Color c = g->color();
  c.a = alpha;
  g->set_color(c);
}

void AnimatedAlpha::RegisterComponentType() {
  engine::ComponentType::Register<AnimatedAlpha>("Pelkar.UI.AnimatedAlpha").Field("alpha", &AnimatedAlpha::alpha);
}

}  // namespace Pelkar::UI
