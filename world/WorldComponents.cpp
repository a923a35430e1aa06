// The world's component types, in one list.
#include "world/WorldComponents.h"

#include "engine/camerarig/CameraRig.h"
#include "engine/camerarig/CameraShake.h"
#include "engine/camerarig/TargetGroup.h"
#include "engine/camerarig/VirtualCamera.h"
#include "world/BezierCurve.h"
#include "world/BezierWalker.h"
#include "world/FollowParticle.h"
#include "world/FollowTarget.h"
#include "world/FollowTargetAdvanced.h"

void RegisterWorldComponents() {
  engine::VirtualCamera::RegisterComponentType();
  engine::TargetGroup::RegisterComponentType();
  engine::CameraRig::RegisterComponentType();
  engine::CameraShake::RegisterComponentType();
  // Curves and followers.
  BezierCurve::RegisterComponentType();
  BezierWalker::RegisterComponentType();
  FollowTarget::RegisterComponentType();
  FollowTargetAdvanced::RegisterComponentType();
  FollowParticle::RegisterComponentType();
}
