// Holds an ordered array of materials.
#include "delivery/MaterialContainer.h"

#include "engine/core/ComponentType.h"
// Reference fields read through the definitions at its end.
#include "engine/core/GameObject.h"

void MaterialContainer::RegisterComponentType() {
  engine::ComponentType::Register<MaterialContainer>("MaterialContainer")
      .Field("materials", &MaterialContainer::materials);
}
