// A UI event listener written in scene data: a target object and a method called by name.
//
//   engine::PersistentCall call{panel_component, "Close", ""};
//   call.Invoke();          // panel_component's registered method "Close", as Invoke would
//
// In scene data (a list under a button's "onClick", say):
//   {"target": {"path": "Canvas/Panel", "component": "Panel"}, "method": "Close"}
//   {"target": {"ref": 4}, "method": "Show", "argument": "shop"}
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

struct PersistentCall {
  // A component, or a game object: then the first of its components whose type has the
  // method receives the call.
  Handle<Object> target;
  // A method registered with ComponentType::Method.
  std::string methodName;
  // Passed to a method that takes a text; ignored by one without arguments.
  std::string argument;

  // The component the call reaches, or nullptr when the target is gone or has no such method.
  Component* Receiver() const;
  // Calls the method. A target destroyed meanwhile, or without the method, gets a warning
  // and no call; an exception from the method goes to the caller.
  void Invoke() const;
};

template <>
struct FieldTraits<PersistentCall> {
  static nlohmann::json ToJson(const PersistentCall& call, FieldContext& ctx);
  // The target must be named and must have the method, so a typing mistake fails the load.
  static std::string FromJson(const nlohmann::json& j, PersistentCall& call, FieldContext& ctx);
};

}  // namespace engine
