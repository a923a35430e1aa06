// The scroll bar's value and its drag.
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <exception>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

// Keeps a value between 0 and 1 and lets the pointer drag it. Direct sets and drags both end in
// Set, which clamps, drops calls that change nothing and runs the listeners if asked. The handle's
// size matters to drags, as it shortens the distance that counts as the full range. OnBeginDrag
// has to come before OnDrag, which measures from the value stored there.
void Scrollbar::set_size(float size) { m_size = std::clamp(size, 0.0f, 1.0f); }

void Scrollbar::Set(float value, bool notify) {
  value = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping: at value 1, a set to 3 becomes 1 and ends here without notifying.
  if (value == m_value) return;
  m_value = value;
  if (!notify) return;
  try {
    m_on_value_changed.Invoke(value);
  } catch (const std::exception& e) {
    Log::Error("Scrollbar '" + gameObject()->name() + "' listener failed: " + e.what(), this);
  }
}

void Scrollbar::OnBeginDrag(PointerEventData&) { m_drag_start_value = m_value; }

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  Rect screen;
  if (rt == nullptr || !GraphicRaycaster::ScreenRect(*rt, nullptr, screen)) return;
  const Vector2 travel = e.position - e.pressPosition;
  const bool horizontal = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
  // The handle can only travel the part of the track it doesn't fill: 200 wide with size 0.2
  // leaves 160, so a pointer travel of 40 changes the value by 0.25.
  const float track = (horizontal ? screen.width : screen.height) * (1 - m_size);
  if (track <= 0) return;
  float moved = (horizontal ? travel.x : travel.y) / track;
  if (m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom) moved = -moved;
  // The travel counts from the press, so it is added to the start value; adding it to the current
  // value would count earlier moves again.
  set_value(m_drag_start_value + moved);
}

void Scrollbar::RegisterComponentType() {
  ComponentType::Register<Scrollbar>("Scrollbar")
      .Base<Selectable>()
      .Property<float>(
          "value", [](const Component& c) { return static_cast<const Scrollbar&>(c).m_value; },
          [](Component& c, float v) { static_cast<Scrollbar&>(c).SetValueWithoutNotify(v); })
      .Property<float>(
          "size", [](const Component& c) { return static_cast<const Scrollbar&>(c).m_size; },
          [](Component& c, float v) { static_cast<Scrollbar&>(c).set_size(v); })
      .Field("direction", &Scrollbar::m_direction)
      .Property<std::vector<PersistentCall>>(
          "onValueChanged",
          [](const Component& c) { return static_cast<const Scrollbar&>(c).m_on_value_changed.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<Scrollbar&>(c).m_on_value_changed.SetPersistentCalls(std::move(calls));
          });
}

}  // namespace engine
