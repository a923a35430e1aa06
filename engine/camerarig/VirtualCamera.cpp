// Virtual cameras, the enabled list the rig picks from, and target groups.
#include "engine/camerarig/VirtualCamera.h"

#include <algorithm>

#include "engine/camerarig/TargetGroup.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Raised on each enable and not lowered on disable, so a larger number means a later enable. The
// first camera enabled gets 1.
std::uint64_t g_enable_counter = 0;
}  // namespace

// The list is built on the first call, so its use does not hang on the initialisation order of
// statics in other files.
std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
  static std::vector<VirtualCamera*> list;
  return list;
}

void VirtualCamera::OnEnable() {
  m_enable_order = ++g_enable_counter;
  Enabled().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Enabled(), this); }

// One pass keeps the best so far. With priorities 10, 15 and 15 enabled in that order, the third
// wins on its larger enable number. An empty list gives nullptr.
VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Enabled()) {
    if (best == nullptr || v->priority > best->priority ||
        (v->priority == best->priority && v->m_enable_order > best->m_enable_order))
      best = v;
  }
  return best;
}

bool VirtualCamera::TargetPosition(Vector3& out) const {
  Transform* t = follow.get();
  if (t == nullptr) return false;
  if (auto* group = t->GetComponent<TargetGroup>()) return group->Position(out);
  out = t->position();
  return true;
}

void VirtualCamera::RegisterComponentType() {
  ComponentType::Register<VirtualCamera>("VirtualCamera")
      .Field("follow", &VirtualCamera::follow)
      .Field("priority", &VirtualCamera::priority)
      .Field("hasFramingBody", &VirtualCamera::hasFramingBody)
      .Field("followDistance", &VirtualCamera::followDistance)
      .Field("followScreenY", &VirtualCamera::followScreenY);
}

// -- Target groups -------------------------------------------------------------------------

bool TargetGroup::Position(Vector3& out) const {
  Vector3 sum;
  float weights = 0;
  for (const Target& t : m_Targets) {
    Transform* tr = t.target.get();
    // Written as a negation so that a NaN weight is skipped along with zero and negative ones.
    if (tr == nullptr || !(t.weight > 0)) continue;
    sum = sum + tr->position() * t.weight;
    weights += t.weight;
  }
  // Guards the division, and leaves out untouched on failure. Positions x = 0 and 4 with weights 1
  // and 3 give 12 / 4 = 3.
  if (!(weights > 0)) return false;
  out = sum / weights;
  return true;
}

void TargetGroup::RegisterComponentType() { ComponentType::Register<TargetGroup>("TargetGroup"); }

}  // namespace engine
