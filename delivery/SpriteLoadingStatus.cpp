// The png name last expected on an object.
#include "delivery/SpriteLoadingStatus.h"

#include "engine/core/ComponentType.h"

void SpriteLoadingStatus::RegisterComponentType() {
  engine::ComponentType::Register<SpriteLoadingStatus>("SpriteLoadingStatus")
      .Field("expectedSpriteName", &SpriteLoadingStatus::expectedSpriteName);
}
