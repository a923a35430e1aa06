#include "ui/TweenCanvasGroupAlpha.h"

#include "engine/core/GameObject.h"

namespace Pelkar::UI {

void TweenCanvasGroupAlpha::Cache() {
  if (mCached) return;
  mCached = true;
  mGroup = GetComponent<engine::CanvasGroup>();
}

float TweenCanvasGroupAlpha::value() {
  Cache();
  engine::CanvasGroup* group = mGroup.get();
  return group ? group->alpha() : 1.0f;
}

void TweenCanvasGroupAlpha::set_value(float v) {
  Cache();
  if (engine::CanvasGroup* group = mGroup.get()) group->set_alpha(v);
}

// Every frame it runs, changed or not, so followers never miss the last value.
void TweenCanvasGroupAlpha::LateUpdate() {
  if (onCanvasGroupAlphaChged) onCanvasGroupAlphaChged(value());
}

void TweenCanvasGroupAlpha::RegisterComponentType() {
  RegisterKind<TweenCanvasGroupAlpha>("Pelkar.UI.TweenCanvasGroupAlpha");
}

}  // namespace Pelkar::UI
