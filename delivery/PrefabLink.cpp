// A marker naming the template an object stands for.
#include "delivery/PrefabLink.h"

#include "engine/core/ComponentType.h"

void PrefabLink::RegisterComponentType() {
  engine::ComponentType::Register<PrefabLink>("PrefabLink").Field("PrefabName", &PrefabLink::PrefabName);
}
