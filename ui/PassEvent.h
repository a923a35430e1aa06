// Hands a click on its object to the object below it under the pointer.
//
//   top->AddComponent<PassEvent>();   // a click on top also reaches the next object hit
//
// Only an object after its own in the sorted hits gets it (never its own object or the one
// the click came to), without bubbling to parents, and each object at most once per click,
// so stacked PassEvents cannot loop.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

class PassEvent : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;

  static void RegisterComponentType();
};
