// The engine's types as the scripts see them, in the module "Engine" and its nested modules.
//
//   EngineWrap::Register(Module(L, "Engine"));               // classes, libraries, enumerations
//   lua: local go = Engine.GameObject.Find("FerruleApp")
//   lua: go.transform:GetChild(0).name; Engine.Time.frameCount; Engine.Application.dataPath
#pragma once

#include "engine/lua/Lua.h"

class EngineWrap {
 public:
  // The engine's classes, static libraries and enumerations of the module itself.
  static void Register(const engine::lua::ModuleBuilder& module);
  // "Engine.UI": the engine's UI classes (the recycling list's view is the table's).
  static void RegisterUI(const engine::lua::ModuleBuilder& module);
  // "Engine.Playables": PlayableDirector, PlayableAsset and the enumeration PlayState.
  static void RegisterPlayables(const engine::lua::ModuleBuilder& module);
  // "Engine.Timeline": TimelineAsset (after RegisterPlayables, which holds its base).
  static void RegisterTimeline(const engine::lua::ModuleBuilder& module);
};
