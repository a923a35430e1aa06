// The effect's fixed sorting.
#include "ui/FxSortingOrder.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Pelkar::Fx {

// Writes one sorting order and one layer to the renderers found from this object down, once on
// Awake and again on each direct call. Later changes to the two fields show only after another
// call.
void FxSortingOrder::ResetSortingOrder() {
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>()) {
    r->set_sortingOrder(_sortingOrder);
    r->set_sortingLayerID(_sortingLayerID);
  }
}

void FxSortingOrder::RegisterComponentType() {
  engine::ComponentType::Register<FxSortingOrder>("Pelkar.Fx.FxSortingOrder")
      .Field("_sortingLayerID", &FxSortingOrder::_sortingLayerID)
      .Field("_sortingOrder", &FxSortingOrder::_sortingOrder);
}

}  // namespace Pelkar::Fx
