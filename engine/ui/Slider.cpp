// Sliders: the value's range, rounding and notification.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/math/Mathf.h"

namespace engine {

// Holds a value inside a range, in whole steps if asked, and lets the pointer set it. A pointer
// position becomes a fraction of the rect's width, then a value in the range, and ends in Set; the
// range setters pass the current value through Set too, so clamping, rounding and notifying happen
// in one place. Set the range before the value: 5 set while the maximum is still 1 is stored as 1.
void Slider::set_minValue(float value) {
  m_min = value;
  Set(m_value, true);
}

void Slider::set_maxValue(float value) {
  m_max = value;
  Set(m_value, true);
}

void Slider::set_wholeNumbers(bool value) {
  m_whole_numbers = value;
  Set(m_value, true);
}

float Slider::normalizedValue() const {
  if (m_max == m_min) return 0.0f;
  // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return Mathf::Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::set_normalizedValue(float fraction) {
  set_value(m_min + (m_max - m_min) * Mathf::Clamp01(fraction));
}

float Slider::Clamp(float value) const {
  // A reversed range (min above max) clamps between the two all the same.
  float v = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
  if (m_whole_numbers) v = std::round(v);
  return v;
}

void Slider::FollowPointer(const PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  Rect screen;
  if (rt == nullptr || !GraphicRaycaster::ScreenRect(*rt, nullptr, screen) || screen.width <= 0) return;
  // With the rect at x 100 and 200 wide, a pointer at 150 gives 0.25; one beyond either end holds
  // the slider at that end.
  set_normalizedValue(std::clamp((e.position.x - screen.x) / screen.width, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  // With whole numbers, a drag from 4 to 4.3 rounds back to 4 and stops here, so listeners hear
  // whole steps only.
  if (v == m_value) return;
  m_value = v;
  if (notify) m_on_value_changed.Invoke(v);
}

void Slider::RegisterComponentType() {
  ComponentType::Register<Slider>("Slider")
      .Base<Selectable>()
      .Field("minValue", &Slider::m_min)
      .Field("maxValue", &Slider::m_max)
      .Field("wholeNumbers", &Slider::m_whole_numbers)
      // After the range: a value from scene data is clamped into it, without notifying.
      .Property<float>(
          "value", [](const Component& c) { return static_cast<const Slider&>(c).m_value; },
          [](Component& c, float v) { static_cast<Slider&>(c).SetValueWithoutNotify(v); })
      .Property<std::vector<PersistentCall>>(
          "onValueChanged",
          [](const Component& c) { return static_cast<const Slider&>(c).m_on_value_changed.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<Slider&>(c).m_on_value_changed.SetPersistentCalls(std::move(calls));
          });
}

}  // namespace engine
