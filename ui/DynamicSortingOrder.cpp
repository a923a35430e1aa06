// The relative sorting order.
#include "ui/DynamicSortingOrder.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

// Takes the order of the nearest canvas above, or 0 without one, adds relativeValue and writes the
// sum to this object's own canvas and to the renderers found below. The search starts at the
// parent, so the own canvas never serves as its base and repeated calls do not add up.
void DynamicSortingOrder::ResetSortingOrder() {
  int parent_order = 0;
  for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) {
      parent_order = canvas->sortingOrder();
      break;
    }
  }
  const int order = parent_order + relativeValue;
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->set_sortingOrder(order);
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>()) r->set_sortingOrder(order);
}

void DynamicSortingOrder::RegisterComponentType() {
  engine::ComponentType::Register<DynamicSortingOrder>("DynamicSortingOrder")
      .Field("relativeValue", &DynamicSortingOrder::relativeValue);
}
