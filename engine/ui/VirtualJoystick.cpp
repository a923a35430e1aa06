// The joystick's touches.
#include "engine/ui/VirtualJoystick.h"

#include <exception>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerInput.h"

namespace engine {

// A press in the area starts a drag, each later frame with the finger down reports its offset from
// that first point, and a release or a disable ends it. m_moving tells Update which half of its
// work to do, and OnDisable whether there is a drag to end. It changes before the start or end
// event is raised, so a listener that reads moving() sees the new state. Exceptions derived from
// std::exception that a listener throws are logged and go no further.
bool VirtualJoystick::InArea(Vector2 point) const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (rt == nullptr) return true;
  Rect screen;
  return GraphicRaycaster::ScreenRect(*rt, nullptr, screen) && screen.Contains(point);
}

bool VirtualJoystick::OverOtherUi(Vector2 point) const {
  EventSystem* system = EventSystem::current();
  if (system == nullptr) return false;
  PointerEventData e;
  e.position = point;
  std::vector<RaycastResult> hits;
  system->RaycastAll(e, hits);
  for (const RaycastResult& hit : hits) {
    const GameObject* go = hit.gameObject.get();
    if (go == nullptr) continue;
    // The joystick's own pad and what is drawn on it do not count.
    bool own = false;
    // The walk goes up through the parents, so a hit on a descendant of the joystick's object
    // counts as its own.
    for (const GameObject* at = go; at != nullptr && !own; at = ParentObject(at)) own = at == gameObject();
    if (!own) return true;
  }
  return false;
}

void VirtualJoystick::Raise(UIEvent<>& event, const char* what) {
  try {
    event.Invoke();
  } catch (const std::exception& e) {
    Log::Error(std::string("joystick ") + what + " listener failed: " + e.what(), this);
  }
}

void VirtualJoystick::Update() {
  const Vector2 at = PointerInput::position();
  if (!m_moving) {
    if (!PointerInput::pressedThisFrame() || !PointerInput::pressed()) return;
    if (!InArea(at) || (s_ui_compatibility && OverOtherUi(at))) return;
    m_moving = true;
    m_origin = at;
    m_direction = {};
    Raise(m_on_move_start, "move-start");
  }
  if (!PointerInput::pressed()) {
    m_moving = false;
    m_direction = {};
    Raise(m_on_move_end, "move-end");
    return;
  }
  // The frame that starts a drag gets here too, so onMove with (0, 0) directly follows
  // onMoveStart.
  Vector2 dir = (at - m_origin) / m_radius;
  const float length = dir.magnitude();
  // With radius 100 and an offset of (300, 400), dir is (3, 4) with length 5, and (0.6, 0.8) is
  // sent.
  if (length > 1) dir = dir / length;
  m_direction = dir;
  try {
    m_on_move.Invoke(dir);
  } catch (const std::exception& e) {
    Log::Error(std::string("joystick move listener failed: ") + e.what(), this);
  }
}

void VirtualJoystick::OnDisable() {
  if (!m_moving) return;
  m_moving = false;
  m_direction = {};
  Raise(m_on_move_end, "move-end");
}

void VirtualJoystick::RegisterComponentType() {
  ComponentType::Register<VirtualJoystick>("VirtualJoystick").Field("radius", &VirtualJoystick::m_radius);
}

}  // namespace engine
