// The scripts' view of the event system and of the two controls the engine's UI module binds.
//
//   EventSystemsWrap::Register(engine_module.Module("EventSystems"));  // EventSystem, PointerEventData
//   EventSystemsWrap::RegisterControls(ui);                            // InputField, ScrollRect
//   // lua: Engine.EventSystems.EventSystem.current:IsPointerOverGameObject()
#pragma once

#include "engine/lua/Lua.h"

struct EventSystemsWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
  static void RegisterControls(const engine::lua::ModuleBuilder& module);
};
