// Flat box colliders: registration of their scene-data fields.
#include "engine/ui/BoxCollider2D.h"

#include "engine/core/ComponentType.h"

namespace engine {

void BoxCollider2D::RegisterComponentType() {
  ComponentType::Register<BoxCollider2D>("BoxCollider2D")
      .Field("enabled", &BoxCollider2D::m_enabled)
      .Field("isTrigger", &BoxCollider2D::m_is_trigger)
      .Field("size", &BoxCollider2D::m_size)
      .Field("offset", &BoxCollider2D::m_offset);
}

}  // namespace engine
