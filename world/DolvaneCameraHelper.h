// The scripts' library over the virtual-camera rig: follow target, framing distance and
// screen height, a two-target group, priority.
//
//   DolvaneCameraHelper::SetCMFollowTarget(vcam_go, hero);
//   DolvaneCameraHelper::SetCameraPriority(vcam_go, 5);    // adds 5 to the priority
//
// SetCMFollowTarget, SetCMFollowTwoTarget and SetCameraPriority throw (a script error for
// the caller) naming the function and what is missing; the other two return quietly.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/lua/Lua.h"

struct DolvaneCameraHelper {
  static void SetCMFollowTarget(engine::GameObject* cmCam, engine::GameObject* target);
  static void SetCMFollowDistance(engine::GameObject* cmCam, float distance);
  static void SetCMFollowScreenY(engine::GameObject* cmCam, float screenY);
  static void SetCMFollowTwoTarget(engine::GameObject* cmCam, engine::GameObject* target1,
                                   engine::GameObject* target2);
  static void SetCameraPriority(engine::GameObject* cmCam, int priority);
};

struct DolvaneCameraHelperWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
