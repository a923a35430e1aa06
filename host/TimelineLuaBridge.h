// Turns a timeline signal or an animation event into a script call.
//
//   scene data: {"type": "TimelineLuaBridge"}; a signal calls "CallLuaFunc" with "intro_end"
//   -> lua: SceneCV2.OnTimelineCallback("intro_end")
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class TimelineLuaBridge : public engine::Behaviour {
 public:
  // Calls "SceneCV2.OnTimelineCallback" with str; a missing function is skipped silently, a
  // script error goes back to the event's dispatch.
  void CallLuaFunc(const std::string& str);
};
