// The recycling list's first fill.
#include "ui/RecyclingListInit.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

// The count is set before the refill, so the list is filled from item 0 with the new total.
// Without a list on the object nothing happens.
void RecyclingListInit::Start() {
  ls = gameObject()->GetComponent<engine::RecyclingScrollView>();
  engine::RecyclingScrollView* list = ls.get();
  if (list == nullptr) return;
  list->set_totalCount(totalCount);
  list->RefillCells(0);
}

void RecyclingListInit::RegisterComponentType() {
  engine::ComponentType::Register<RecyclingListInit>("RecyclingListInit").Field("totalCount", &RecyclingListInit::totalCount);
}
