// An overridable base that routes the events of the control on its object to handler methods.
//
//   class BuyButton : public Pelkar::UI::SelectableBehaviour {
//     void OnClick() override { ... }      // the button's clicks
//   };
//
// By the control's kind: a button's click to OnClick, a toggle's change to OnActivate, a scroll
// bar's change to OnScroll, an input field's end of edit to OnSubmit. OnToggle is not wired.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Selectable.h"

namespace Pelkar::UI {

class SelectableBehaviour : public engine::Behaviour {
 public:
  engine::Handle<engine::Selectable> mSelectable;

  virtual void OnClick() {}
  virtual void OnToggle(bool) {}
  virtual void OnSubmit(const std::string&) {}
  virtual void OnScroll(float) {}
  virtual void OnActivate(bool) {}

  static void RegisterComponentType();

 protected:
  void Awake() override;
};

}  // namespace Pelkar::UI
