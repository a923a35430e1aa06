/*
 * Three components each push plain fields into a UI object. OnEnable stores the target in a handle
 * and applies the fields at once, so the first frame does not show old values, and LateUpdate then
 * repeats the write. Nothing compares old and new values, so a change made to the target elsewhere
 * lasts only until the next LateUpdate.
 */
#include "ui/Animated.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace Pelkar::UI {

void AnimatedRect::OnEnable() {
  // The cast gives null when the object's transform is not a RectTransform; LateUpdate then
  // returns early.
  mRect = dynamic_cast<engine::RectTransform*>(transform());
  LateUpdate();
}

void AnimatedRect::LateUpdate() {
  engine::RectTransform* rect = mRect.get();
  if (rect == nullptr) return;
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void AnimatedAlpha::OnEnable() {
  mWidget = GetComponent<engine::Graphic>();
  LateUpdate();
}

void AnimatedAlpha::LateUpdate() {
  engine::Graphic* g = mWidget.get();
  if (g == nullptr) return;
  // Starts from the graphic's present colour so that its red, green and blue survive the write.
  engine::Color c = g->color();
  c.a = alpha;
  g->set_color(c);
}

void AnimatedColor::OnEnable() {
  mWidget = GetComponent<engine::Graphic>();
  LateUpdate();
}

void AnimatedColor::LateUpdate() {
  if (engine::Graphic* g = mWidget.get()) g->set_color(color);
}

// Each registers its field for scene data and as a channel animation clips may drive.
void AnimatedRect::RegisterComponentType() {
  engine::ComponentType::Register<AnimatedRect>("Pelkar.UI.AnimatedRect")
      .Field("width", &AnimatedRect::width)
      .Field("height", &AnimatedRect::height);
  // Repeats the type and field strings of the scene registration above, so a rename has to change
  // both.
  engine::AnimatedProperties::RegisterFloatField<AnimatedRect>("Pelkar.UI.AnimatedRect", "width", &AnimatedRect::width);
  engine::AnimatedProperties::RegisterFloatField<AnimatedRect>("Pelkar.UI.AnimatedRect", "height", &AnimatedRect::height);
}

void AnimatedAlpha::RegisterComponentType() {
  engine::ComponentType::Register<AnimatedAlpha>("Pelkar.UI.AnimatedAlpha").Field("alpha", &AnimatedAlpha::alpha);
  engine::AnimatedProperties::RegisterFloatField<AnimatedAlpha>("Pelkar.UI.AnimatedAlpha", "alpha", &AnimatedAlpha::alpha);
}

void AnimatedColor::RegisterComponentType() {
  engine::ComponentType::Register<AnimatedColor>("Pelkar.UI.AnimatedColor").Field("color", &AnimatedColor::color);
  engine::AnimatedProperties::RegisterColorField<AnimatedColor>("Pelkar.UI.AnimatedColor", "color", &AnimatedColor::color);
}

}  // namespace Pelkar::UI
