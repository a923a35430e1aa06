// The camera's ray into the colliders.
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

// Turns a pointer position into a ray from the camera on the same object and appends one result
// per collider hit, adding nothing when that camera is missing or inactive.
Camera* PhysicsRaycaster::eventCamera() const { return gameObject()->GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
  Camera* cam = eventCamera();
  if (cam == nullptr || !cam->isActiveAndEnabled()) return;
  const Ray ray = cam->ScreenPointToRay({e.position.x, e.position.y, 0});
  // The mask starts as -1, which has every bit set.
  for (const RaycastHit& hit : Physics::RaycastAll(ray, Physics::kInfinity, m_event_mask)) {
    RaycastResult r;
    r.gameObject = hit.collider->gameObject();
    r.module = this;
    r.distance = hit.distance;
    r.worldPosition = hit.point;
    r.screenPosition = e.position;
    // The index counts results already in the list, so with 3 entries present the first hit gets
    // 3.
    r.index = static_cast<int>(out.size());
    out.push_back(r);
  }
}

void PhysicsRaycaster::RegisterComponentType() {
  ComponentType::Register<PhysicsRaycaster>("PhysicsRaycaster").Field("eventMask", &PhysicsRaycaster::m_event_mask);
}

}  // namespace engine
