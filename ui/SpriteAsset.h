// A list of sprites set in scene data, looked up by name.
//
//   asset->Find("icon_gold");   // the first sprite of that exact name, or nullptr
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}

namespace Pelkar::UI {

class SpriteAsset : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::Sprite>> sprites;

  // Ordinal comparison, list order.
  engine::Sprite* Find(std::string_view name) const;

  static void RegisterComponentType();
};

}  // namespace Pelkar::UI
