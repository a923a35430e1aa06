// The debounced button.
#include "ui/DButton.h"

#include "engine/core/ComponentType.h"
#include "engine/lua/Lua.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void DButton::Start() {
  makeEffecttransform = makeEffectOnParent ? transform()->parent() : transform();
}

void DButton::OnPointerDown(engine::PointerEventData&) {
  if (IsInteractable() && makeEffecttransform) makeEffecttransform->set_localScale(to);
}

void DButton::OnPointerUp(engine::PointerEventData&) {
  if (IsInteractable() && makeEffecttransform) makeEffecttransform->set_localScale(from);
}

void DButton::SetListener(engine::lua::FunctionRef func) {
  onClick().RemoveAllListeners();
  engine::Handle<DButton> self = this;
  onClick().AddListener([self] {
    if (DButton* b = self.get()) b->CallLuaFunction();
  });
  onClickFunc = std::move(func);
}

void DButton::CallLuaFunction() {
  if (!onClickFunc.alive()) return;
  const double now = engine::Time::realtimeAsDouble();
  // The interval is a float and the clock a double: a click that lands on the interval's
  // end to within a microsecond counts as exactly on it, and is accepted.
  if (lastClickTime + silentDuration > now + 1e-6) return;
  lastClickTime = now;
  // A copy: the script may replace the function while it runs.
  const engine::lua::FunctionRef fn = onClickFunc;
  fn.Call();
}

void DButton::SetInteractable(bool status, float duration) {
  silentDuration = duration;
  if (interactable() == status) return;
  set_interactable(status);
  engine::Text* label = controlText.get();
  if (label == nullptr) return;
  const engine::Color d = colors().disabledColor;
  const engine::Color c = label->color();
  if (!status) {
    m_untinted = c;
    label->set_color({c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a});
    return;
  }
  // A channel the disabled colour zeroed cannot be divided back: the kept value returns.
  auto undo = [](float now, float tint, float kept) { return tint > 0 ? now / tint : kept; };
  label->set_color({undo(c.r, d.r, m_untinted.r), undo(c.g, d.g, m_untinted.g), undo(c.b, d.b, m_untinted.b),
                    undo(c.a, d.a, m_untinted.a)});
}

void DButton::RegisterComponentType() {
  engine::ComponentType::Register<DButton>("DButton")
      .Base<engine::Button>()
      .Field("makeEffectOnParent", &DButton::makeEffectOnParent)
      .Field("from", &DButton::from)
      .Field("to", &DButton::to)
      .Field("silentDuration", &DButton::silentDuration)
      .Field("controlText", &DButton::controlText);
}
