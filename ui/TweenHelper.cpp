/*
 * Sets up tweens that already sit on an object; none are added here. The Play and Filter calls
 * also start the tween, while the two Set calls just store values. The Play calls take both ends
 * from the caller, whereas the Filter calls take the present value as the start, so the motion
 * goes on from where it stands.
 */
#include "ui/TweenHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenAmount.h"
#include "ui/TweenPosition.h"
#include "ui/TweenScale.h"
#include "ui/TweenSlider.h"
#include "ui/TweenValue.h"

namespace {

template <class T>
T* Find(engine::GameObject* go) {
  // A destroyed object counts as missing, so callers need just one null check.
  return go != nullptr && !go->destroyed() ? go->GetComponent<T>() : nullptr;
}

void Restart(Pelkar::UI::Tweener& tween) {
  tween.ResetToBeginning();
  tween.PlayForward();
}

}  // namespace

void TweenHelper::PlayTweenValueComponent(engine::GameObject* go, float from, float to, float time,
                                          engine::lua::FunctionRef fn) {
  auto* tween = Find<Pelkar::UI::TweenValue>(go);
  if (tween == nullptr) return;
  tween->from = from;
  tween->to = to;
  tween->duration = time;
  tween->Init(std::move(fn));
  tween->ResetToBeginning();
  // Puts the factor at 0 whatever the reset left, so the forward run starts at from.
  tween->set_tweenFactor(0);
  tween->Play(true);
}

void TweenHelper::PlayTweenScaleComponent(engine::GameObject* go, float from, float to, float duration) {
  auto* tween = Find<Pelkar::UI::TweenScale>(go);
  if (tween == nullptr) return;
  // One number serves all three axes: 0.8 becomes {0.8, 0.8, 0.8}. The delay is left as it was,
  // including one set by SetTweenScaleComponent.
  tween->from = {from, from, from};
  tween->to = {to, to, to};
  tween->duration = duration;
  tween->ResetToBeginning();
  tween->Play(true);
}

void TweenHelper::SetTweenScaleComponent(engine::GameObject* go, float from, float to, float duration, float delay) {
  auto* tween = Find<Pelkar::UI::TweenScale>(go);
  if (tween == nullptr) return;
  tween->from = {from, from, from};
  tween->to = {to, to, to};
  tween->duration = duration;
  tween->delay = delay;
}

void TweenHelper::SetUITweenPositionComponent(engine::GameObject* go, float xFrom, float xTo, float yFrom, float yTo,
                                              float duration, float delay) {
  auto* tween = Find<Pelkar::UI::TweenPosition>(go);
  if (tween == nullptr) return;
  // Both ends have z 0, so the tween holds no other depth.
  tween->from = {xFrom, yFrom, 0};
  tween->to = {xTo, yTo, 0};
  tween->duration = duration;
  tween->delay = delay;
}

void TweenHelper::ReplayTweenComponent(engine::GameObject* go) {
  if (go == nullptr || go->destroyed()) return;
  // Restarts the tweens of every kind on this object, but not those on its children.
  for (Pelkar::UI::Tweener* tween : go->GetComponents<Pelkar::UI::Tweener>()) Restart(*tween);
}

void TweenHelper::FilterTweenAmountComp(engine::GameObject* go, float to) {
  auto* image = Find<engine::Image>(go);
  auto* tween = Find<Pelkar::UI::TweenAmount>(go);
  if (image == nullptr || tween == nullptr) return;
  // Read before the restart, which may write the property: at fill 0.3 with to 1, the run goes
  // from 0.3 to 1.
  tween->from = image->fillAmount();
  tween->to = to;
  Restart(*tween);
}

void TweenHelper::FilterTweenAlphaComp(engine::GameObject* go, float to) {
  auto* tween = Find<Pelkar::UI::TweenAlpha>(go);
  if (tween == nullptr) return;
  tween->to = to;
  // The tween reads its own target here, so no separate component check is needed; without a
  // target from becomes 1.
  tween->from = tween->value();
  Restart(*tween);
}

void TweenHelper::FilterTweenSliderComp(engine::GameObject* go, float to) {
  auto* slider = Find<engine::Slider>(go);
  auto* tween = Find<Pelkar::UI::TweenSlider>(go);
  if (slider == nullptr || tween == nullptr) return;
  tween->from = slider->value();
  tween->to = to;
  Restart(*tween);
}
