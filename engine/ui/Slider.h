// A value between a minimum and a maximum; a change runs onValueChanged with the new value.
//
//   auto* slider = go->AddComponent<engine::Slider>();
//   slider->set_maxValue(10);
//   slider->set_wholeNumbers(true);
//   slider->set_value(3.6f);             // 4: rounded, and the listeners run with 4
//   slider->normalizedValue();           // 0.4
//   slider->set_value(12);               // 10: clamped
#pragma once

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Slider() = default;

  float minValue() const { return m_min; }
  // A new range re-clamps the value (notifying when that changes it).
  void set_minValue(float value);
  float maxValue() const { return m_max; }
  void set_maxValue(float value);
  bool wholeNumbers() const { return m_whole_numbers; }
  void set_wholeNumbers(bool value);
  float value() const { return m_value; }
  // Clamped to the range (and rounded with wholeNumbers); notifies only on a change.
  void set_value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range (0 for an empty range).
  float normalizedValue() const;
  void set_normalizedValue(float fraction);
  SliderEvent& onValueChanged() { return m_on_value_changed; }

  // The pointer sets the value from where it is along the slider's rect, left to right.
  void OnPointerDown(PointerEventData& e) override { FollowPointer(e); }
  void OnDrag(PointerEventData& e) override { FollowPointer(e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

  static void RegisterComponentType();

 private:
  float Clamp(float value) const;
  void FollowPointer(const PointerEventData& e);
  void Set(float value, bool notify);

  float m_min = 0.0f;
  float m_max = 1.0f;
  bool m_whole_numbers = false;
  float m_value = 0.0f;
  SliderEvent m_on_value_changed;
};

}  // namespace engine
