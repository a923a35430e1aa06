// The sprite list.
#include "ui/SpriteAsset.h"

#include "engine/assets/Sprite.h"
#include "engine/core/ComponentType.h"

namespace Pelkar::UI {

engine::Sprite* SpriteAsset::Find(std::string_view name) const {
  for (const auto& s : sprites)
    if (engine::Sprite* sprite = s.get(); sprite != nullptr && sprite->name() == name) return sprite;
  return nullptr;
}

void SpriteAsset::RegisterComponentType() {
  engine::ComponentType::Register<SpriteAsset>("Pelkar.UI.SpriteAsset").Field("sprites", &SpriteAsset::sprites);
}

}  // namespace Pelkar::UI
