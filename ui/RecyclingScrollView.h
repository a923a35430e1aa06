// The recycling scroll list's view: its item-rebuild callback type (the list package fills in
// the rest).
//
//   RecyclingScrollView::OnItemRebuild::Signature   // void(engine::GameObject* item, int index)
#pragma once

#include "engine/core/Behaviour.h"

class RecyclingScrollView : public engine::Behaviour {
 public:
  // Called with an item's scene object and its index when the item is filled again.
  struct OnItemRebuild {
    using Signature = void(engine::GameObject* item, int index);
  };
};
