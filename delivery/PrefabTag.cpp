// The tag on every instance the resource front door makes.
#include "delivery/PrefabTag.h"

#include "engine/core/ComponentType.h"

void PrefabTag::RegisterComponentType() {
  engine::ComponentType::Register<PrefabTag>("PrefabTag").Field("name", &PrefabTag::name);
}
