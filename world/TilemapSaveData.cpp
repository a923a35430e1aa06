// Registration of the saved tile-chunk kinds.
#include "world/TilemapSaveData.h"

#include "engine/core/ComponentType.h"

namespace Kestle::MapEditor {

// Registers the data asset and the component that carries it under the type names used in saved
// data, and exposes the component's one field by name.
void RegisterTilemapSaveData() {
  engine::ScriptableObject::RegisterClass<TilemapScriptable>("TilemapScriptable");
  engine::ComponentType::Register<TilemapScriptableContainer>("TilemapScriptableContainer")
      .DisallowMultiple()
      .Field("tilemapScriptable", &TilemapScriptableContainer::tilemapScriptable);
}

}  // namespace Kestle::MapEditor
