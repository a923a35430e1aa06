// Turns a timeline signal or an animation event into a script call.
#include "host/TimelineLuaBridge.h"

#include "scripting/LuaStateMgr.h"

void TimelineLuaBridge::CallLuaFunc(const std::string& str) {
  LuaStateMgr::Instance().CallFunction("SceneCV2.OnTimelineCallback", str);
}
