// The joystick's events to script functions.
#include "ui/JoystickEventHelper.h"

#include "engine/core/Log.h"
#include "engine/lua/Lua.h"
#include "engine/ui/VirtualJoystick.h"

namespace {

engine::VirtualJoystick* Find(engine::GameObject* go) {
  engine::VirtualJoystick* stick = go != nullptr && !go->destroyed() ? go->GetComponent<engine::VirtualJoystick>() : nullptr;
  if (stick == nullptr) engine::Log::Error("joystick comp cannot be null");
  return stick;
}

}  // namespace

// Each listener holds its function until the event's listeners are removed; once the script
// state is gone it does nothing. A script error in one is logged by the joystick.
void JoystickEventHelper::AddOnMoveStartEventCallback(engine::GameObject* go, engine::lua::FunctionRef func) {
  if (auto* stick = Find(go)) stick->onMoveStart().AddListener([func] {
    if (func.alive()) func.Call();
  });
}
void JoystickEventHelper::DelOnMoveStartEventCallback(engine::GameObject* go) {
  if (auto* stick = Find(go)) stick->onMoveStart().RemoveAllListeners();
}
void JoystickEventHelper::AddOnMoveEventCallback(engine::GameObject* go, engine::lua::FunctionRef func) {
  if (auto* stick = Find(go)) stick->onMove().AddListener([func](engine::Vector2 dir) {
    if (func.alive()) func.Call(dir);
  });
}
void JoystickEventHelper::DelOnMoveEventCallback(engine::GameObject* go) {
  if (auto* stick = Find(go)) stick->onMove().RemoveAllListeners();
}
void JoystickEventHelper::AddOnMoveEndEventCallback(engine::GameObject* go, engine::lua::FunctionRef func) {
  if (auto* stick = Find(go)) stick->onMoveEnd().AddListener([func] {
    if (func.alive()) func.Call();
  });
}
void JoystickEventHelper::DelOnMoveEndEventCallback(engine::GameObject* go) {
  if (auto* stick = Find(go)) stick->onMoveEnd().RemoveAllListeners();
}

void UICompatibility::SetCompatibility(bool value) { engine::VirtualJoystick::set_uiCompatibility(value); }
