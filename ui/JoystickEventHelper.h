// Connects script functions to the move events of the virtual joystick on a scene object.
//
//   JoystickEventHelper::AddOnMoveEventCallback(go, fn);   // fn(direction) every move
//   JoystickEventHelper::DelOnMoveEventCallback(go);       // every move listener goes, others' too
//
// Without a joystick on go: "joystick comp cannot be null" (error) and nothing else.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/lua/FunctionRef.h"

class JoystickEventHelper {
 public:
  static void AddOnMoveStartEventCallback(engine::GameObject* go, engine::lua::FunctionRef func);
  static void DelOnMoveStartEventCallback(engine::GameObject* go);
  static void AddOnMoveEventCallback(engine::GameObject* go, engine::lua::FunctionRef func);
  static void DelOnMoveEventCallback(engine::GameObject* go);
  static void AddOnMoveEndEventCallback(engine::GameObject* go, engine::lua::FunctionRef func);
  static void DelOnMoveEndEventCallback(engine::GameObject* go);
};

// The touch-gesture package's UI compatibility switch, for a control or a scene to call.
class UICompatibility {
 public:
  static void SetCompatibility(bool value);
};
