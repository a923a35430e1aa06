// Sets the item count of the recycling list on its object and fills it from item 0 when the
// object first updates.
//
//   {"type": "RecyclingListInit", "fields": {"totalCount": 40}}   // beside a RecyclingScrollView
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RecyclingScrollView.h"

class RecyclingListInit : public engine::Behaviour {
 public:
  int totalCount = 1;
  engine::Handle<engine::RecyclingScrollView> ls;

  static void RegisterComponentType();

 protected:
  void Start() override;
};
