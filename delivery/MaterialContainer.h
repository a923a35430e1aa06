// Holds an ordered array of materials chosen in the scene data, for the scripts to switch.
//
//   auto* holder = go->AddComponent<MaterialContainer>();
//   holder->materials = {normal, highlighted};
//   holder->materials[1].get();   // highlighted
#pragma once

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MaterialContainer : public engine::Component {
 public:
  MaterialContainer() = default;

  std::vector<engine::Handle<engine::Material>> materials;

  // Registers "MaterialContainer" with its field "materials" (idempotent).
  static void RegisterComponentType();
};
