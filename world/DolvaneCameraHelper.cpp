// The virtual-camera library and its registration.
#include "world/DolvaneCameraHelper.h"

#include <stdexcept>
#include <string>

#include "engine/camerarig/TargetGroup.h"
#include "engine/camerarig/VirtualCamera.h"
#include "engine/lua/Lua.h"

namespace {

// Changes camera rig components for scripts through static functions that keep no state of their
// own. A call looks its component up afresh by one of two routes: Require throws an error built
// from the function and component names, while FramingBody yields null and lets the caller skip
// the write. Register then publishes the same functions to Lua under their C++ names.
template <class T>
T& Require(engine::GameObject* go, const char* function, const char* component) {
  if (go == nullptr) throw std::runtime_error(std::string(function) + ": the camera object is nil");
  T* c = go->GetComponent<T>();
  if (c == nullptr)
    throw std::runtime_error(std::string(function) + ": '" + go->name() + "' has no " + component);
  return *c;
}

// A null object, a missing component and a camera without a framing body all collapse into null,
// so callers need a single test.
engine::VirtualCamera* FramingBody(engine::GameObject* go) {
  engine::VirtualCamera* v = go != nullptr ? go->GetComponent<engine::VirtualCamera>() : nullptr;
  return v != nullptr && v->hasFramingBody ? v : nullptr;
}

}  // namespace

void DolvaneCameraHelper::SetCMFollowTarget(engine::GameObject* cmCam, engine::GameObject* target) {
  auto& v = Require<engine::VirtualCamera>(cmCam, "SetCMFollowTarget", "VirtualCamera");
  // A null target clears the follow transform; only the camera object is mandatory.
  v.follow = target != nullptr ? target->transform() : nullptr;
}

void DolvaneCameraHelper::SetCMFollowDistance(engine::GameObject* cmCam, float distance) {
  if (engine::VirtualCamera* v = FramingBody(cmCam)) v->followDistance = distance;
}

void DolvaneCameraHelper::SetCMFollowScreenY(engine::GameObject* cmCam, float screenY) {
  if (engine::VirtualCamera* v = FramingBody(cmCam)) v->followScreenY = screenY;
}

void DolvaneCameraHelper::SetCMFollowTwoTarget(engine::GameObject* cmCam, engine::GameObject* target1,
                                               engine::GameObject* target2) {
  auto& group = Require<engine::TargetGroup>(cmCam, "SetCMFollowTwoTarget", "TargetGroup");
  auto entry = [](engine::GameObject* go) {
    return engine::TargetGroup::Target{go != nullptr ? go->transform() : nullptr, 1, 1};
  };
  // Replaces the whole group, so earlier members are dropped. A null target still takes its slot,
  // with a null transform.
  group.m_Targets = {entry(target1), entry(target2)};
}

void DolvaneCameraHelper::SetCameraPriority(engine::GameObject* cmCam, int priority) {
  // Calls accumulate: from 10, two calls with 5 give 20, and passing -5 takes one of them back.
  Require<engine::VirtualCamera>(cmCam, "SetCameraPriority", "VirtualCamera").priority += priority;
}

void DolvaneCameraHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("DolvaneCameraHelper")
      .Func("SetCMFollowTarget", &DolvaneCameraHelper::SetCMFollowTarget)
      .Func("SetCMFollowDistance", &DolvaneCameraHelper::SetCMFollowDistance)
      .Func("SetCMFollowScreenY", &DolvaneCameraHelper::SetCMFollowScreenY)
      .Func("SetCMFollowTwoTarget", &DolvaneCameraHelper::SetCMFollowTwoTarget)
      .Func("SetCameraPriority", &DolvaneCameraHelper::SetCameraPriority)
      .End();
}
