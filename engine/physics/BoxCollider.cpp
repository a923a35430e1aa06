// Box colliders: registration of their scene-data fields.
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/ComponentType.h"

namespace engine {

namespace {
// A function-local static is built on first use, so even a collider constructed during static
// initialisation finds a list.
std::vector<BoxCollider*>& Live() {
  static std::vector<BoxCollider*> list;
  return list;
}
}  // namespace

BoxCollider::BoxCollider() { Live().push_back(this); }
// std::erase keeps the others in creation order, but it shifts them, so do not destroy colliders
// while looping over all().
BoxCollider::~BoxCollider() { std::erase(Live(), this); }
const std::vector<BoxCollider*>& BoxCollider::all() { return Live(); }

void BoxCollider::RegisterComponentType() {
  ComponentType::Register<BoxCollider>("BoxCollider")
      .Field("enabled", &BoxCollider::m_enabled)
      .Field("isTrigger", &BoxCollider::m_is_trigger)
      .Field("size", &BoxCollider::m_size)
      .Field("center", &BoxCollider::m_center);
}

}  // namespace engine
