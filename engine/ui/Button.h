// A clickable control: a click runs the listeners of its onClick event.
//
//   auto* button = go->AddComponent<engine::Button>();
//   button->onClick().RemoveAllListeners();
//   button->onClick().AddListener([] { OpenShop(); });
//   button->Press();          // what a click does: the listeners run, in order
//
// Listeners from scene data ("onClick": a list of {"target", "method", "argument"}) sit in
// the same event, before the ones code adds.
#pragma once

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Button() = default;

  ButtonClickedEvent& onClick() { return m_on_click; }

  // A click: nothing while the button is not active and enabled or not interactable; else
  // onClick is invoked. An exception from a listener is logged as an error naming the
  // button, and the click ends there.
  void Press();

  // A pointer click presses the button; down and up do nothing here (a subclass may scale
  // or tint on them).
  void OnPointerClick(PointerEventData&) override { Press(); }
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override {}

  static void RegisterComponentType();

 private:
  ButtonClickedEvent m_on_click;
};

}  // namespace engine
