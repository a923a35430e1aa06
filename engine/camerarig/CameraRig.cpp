// The rig's placement pass: the live virtual camera onto every enabled rig's camera, then
// the shake.
#include "engine/camerarig/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camerarig/CameraShake.h"
#include "engine/camerarig/VirtualCamera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// The enabled rigs, in the order they were enabled. A function-local static is built on first use,
// so it exists whenever a rig registers.
std::vector<CameraRig*>& Rigs() {
  static std::vector<CameraRig*> list;
  return list;
}
}  // namespace

void CameraRig::Awake() {
  // A static initialiser runs once, so the first rig to wake installs the hook and later ones add
  // no second pass.
  static const int hook = Player::AddHook(FrameHook::AfterLateUpdate, [] { PlaceAll(); });
  (void)hook;
}

void CameraRig::OnEnable() { Rigs().push_back(this); }
void CameraRig::OnDisable() { std::erase(Rigs(), this); }

void CameraRig::Place(const VirtualCamera& vcam) {
  Transform* self = transform();
  const Transform* from = vcam.transform();
  const Quaternion rotation = from->rotation();
  self->set_rotation(rotation);
  Vector3 target;
  if (!vcam.hasFramingBody || !vcam.TargetPosition(target)) {
    self->set_position(from->position());
  } else {
    // Half the view height at the target's distance: where followScreenY lands.
    const Camera* cam = GetComponent<Camera>();
    // Without a Camera on the object, a 60 degree field of view stands in.
    float half = vcam.followDistance * std::tan(60.0f * 0.5f * Mathf::Deg2Rad);
    if (cam != nullptr)
      half = cam->orthographic ? cam->orthographicSize
                               : vcam.followDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // With followScreenY 0.8 and half 4, lift is 2.4: the camera drops that far along its own up
    // axis, and the target appears above the centre.
    const float lift = (vcam.followScreenY - 0.5f) * 2 * half;
    self->set_position(target - rotation * Vector3::forward * vcam.followDistance -
                       rotation * Vector3::up * lift);
  }
  m_placed_frame = s_pass;
}

void CameraRig::PlaceAll() {
  // Advances even with no live camera, so placedThisFrame turns false for rigs placed in an
  // earlier pass.
  ++s_pass;
  if (VirtualCamera* live = VirtualCamera::Live()) {
    // Walks a copy, so a change to the list during the loop cannot invalidate it.
    const std::vector<CameraRig*> rigs = Rigs();
    for (CameraRig* rig : rigs) rig->Place(*live);
  }
  // Must follow placement, which overwrites the position and would erase the shake.
  if (CameraShake* shake = CameraShake::Instance()) {
    const CameraRig* rig = shake->GetComponent<CameraRig>();
    shake->Apply(Time::deltaTime(), rig != nullptr && rig->placedThisFrame());
  }
}

void CameraRig::RegisterComponentType() { ComponentType::Register<CameraRig>("CameraRig"); }

}  // namespace engine
