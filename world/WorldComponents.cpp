// The world's component types, in one list.
#include "world/WorldComponents.h"

#include "engine/camerarig/CameraRig.h"
#include "engine/camerarig/CameraShake.h"
#include "engine/camerarig/TargetGroup.h"
#include "engine/camerarig/VirtualCamera.h"
#include "world/BezierCurve.h"
#include "world/BezierWalker.h"
#include "world/BillBoard.h"
#include "world/CameraControl.h"
#include "world/CameraModelRotation.h"
#include "world/ComponentDelayEnable.h"
#include "world/DestroyMySelf.h"
#include "world/DissolveControl.h"
#include "world/EffectControl.h"
#include "world/FollowParticle.h"
#include "world/FollowTarget.h"
#include "world/FollowTargetAdvanced.h"
#include "world/GameObjectDelayDisable.h"
#include "world/HeroModelRender.h"
#include "world/LightSprite.h"
#include "world/MaterialColor.h"
#include "world/MaterialFlashColor.h"
#include "world/MeshSprite.h"
#include "world/ParticleDelayEmit.h"
#include "world/PathModify.h"
#include "world/TrailRendererReset.h"

// Runs the static RegisterComponentType of each listed type in turn, first those of the engine's
// camera rig, then the world's own. The function keeps no state and checks no result; names and
// fields are left to each type's own registration. Adding a type to this list takes its header
// above and one call below.
void RegisterWorldComponents() {
  // These four live in the engine namespace and are registered from here along with the world
  // types, so a set-up that relies on this list needs no separate calls for them.
  engine::VirtualCamera::RegisterComponentType();
  engine::TargetGroup::RegisterComponentType();
  engine::CameraRig::RegisterComponentType();
  engine::CameraShake::RegisterComponentType();
  // Cameras and the hero view.
  CameraControl::RegisterComponentType();
  CameraModelRotation::RegisterComponentType();
  HeroModelRender::RegisterComponentType();
  // Curves and followers.
  BezierCurve::RegisterComponentType();
  BezierWalker::RegisterComponentType();
  // The plain and the advanced follower are separate component types, each with its own call;
  // dropping one line here does not leave the other to cover for it.
  FollowTarget::RegisterComponentType();
  FollowTargetAdvanced::RegisterComponentType();
  FollowParticle::RegisterComponentType();
  // Effect behaviours.
  GameObjectDelayDisable::RegisterComponentType();
  ComponentDelayEnable::RegisterComponentType();
  DestroyMySelf::RegisterComponentType();
  TrailRendererReset::RegisterComponentType();
  BillBoard::RegisterComponentType();
  EffectControl::RegisterComponentType();
  ParticleDelayEmit::RegisterComponentType();
  MaterialColor::RegisterComponentType();
  MaterialFlashColor::RegisterComponentType();
  DissolveControl::RegisterComponentType();
  // The sprite-sheet walker and quad sprites.
  PathModify::RegisterComponentType();
  MeshSprite::RegisterComponentType();
  LightSprite::RegisterComponentType();
}
