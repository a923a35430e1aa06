// A scroll bar: a value from 0 to 1 and the handle's size as a fraction of the track.
//
//   auto* bar = go->AddComponent<engine::Scrollbar>();
//   bar->onValueChanged().AddListener([](float v) { ... });
//   bar->set_value(0.25f);       // the listeners run with 0.25
//   bar->set_size(2);            // 1: clamped
//
// A scroll view drives its bars and follows them. Dragging on the bar moves the value by the
// pointer's travel over the track's length along the bar's direction.
#pragma once

#include "engine/core/EnumFieldTraits.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Scrollbar() = default;

  float value() const { return m_value; }
  // Clamped to 0..1; notifies only on a change.
  void set_value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const { return m_size; }
  void set_size(float size);
  Direction direction() const { return m_direction; }
  void set_direction(Direction d) { m_direction = d; }
  SliderEvent& onValueChanged() { return m_on_value_changed; }

  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  static void RegisterComponentType();

 private:
  void Set(float value, bool notify);

  float m_value = 0;
  float m_size = 0.2f;
  Direction m_direction = Direction::LeftToRight;
  SliderEvent m_on_value_changed;
  float m_drag_start_value = 0;
};

template <>
struct FieldTraits<Scrollbar::Direction> : EnumFieldTraits<Scrollbar::Direction, 3> {};

}  // namespace engine
