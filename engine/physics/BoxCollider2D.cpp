// Flat box colliders: registration of their scene-data fields.
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/core/ComponentType.h"

namespace engine {

namespace {
// Holds non-owning pointers: a collider enters in its constructor and leaves in its destructor,
// and the list is built on first use.
std::vector<BoxCollider2D*>& Live() {
  static std::vector<BoxCollider2D*> list;
  return list;
}
}  // namespace

BoxCollider2D::BoxCollider2D() { Live().push_back(this); }
BoxCollider2D::~BoxCollider2D() { std::erase(Live(), this); }
const std::vector<BoxCollider2D*>& BoxCollider2D::all() { return Live(); }

// Being a member lets it name the private fields. The shift is registered as "offset", where
// BoxCollider uses "center".
void BoxCollider2D::RegisterComponentType() {
  ComponentType::Register<BoxCollider2D>("BoxCollider2D")
      .Field("enabled", &BoxCollider2D::m_enabled)
      .Field("isTrigger", &BoxCollider2D::m_is_trigger)
      .Field("size", &BoxCollider2D::m_size)
      .Field("offset", &BoxCollider2D::m_offset);
}

}  // namespace engine
