// Box colliders: registration of their scene-data fields.
#include "engine/ui/BoxCollider.h"

#include "engine/core/ComponentType.h"

namespace engine {

void BoxCollider::RegisterComponentType() {
  ComponentType::Register<BoxCollider>("BoxCollider")
      .Field("enabled", &BoxCollider::m_enabled)
      .Field("isTrigger", &BoxCollider::m_is_trigger)
      .Field("size", &BoxCollider::m_size)
      .Field("center", &BoxCollider::m_center);
}

}  // namespace engine
