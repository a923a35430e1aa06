// An on/off control; a change of state runs the listeners of onValueChanged with the new one.
//
//   auto* toggle = go->AddComponent<engine::Toggle>();
//   toggle->onValueChanged().AddListener([](bool on) { ... });
//   toggle->set_isOn(false);               // the listeners run with false (it was on)
//   toggle->SetIsOnWithoutNotify(true);    // no listener runs
//   toggle->Press();                       // a click flips it (when interactable)
#pragma once

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;

  bool isOn() const { return m_is_on; }
  // Notifies only on a change.
  void set_isOn(bool value);
  void SetIsOnWithoutNotify(bool value) { m_is_on = value; }
  ToggleEvent& onValueChanged() { return m_on_value_changed; }
  // The graphic shown while on (the check mark): enabled while on, disabled while off.
  Graphic* graphic() const { return m_graphic.get(); }
  void set_graphic(Graphic* graphic);
  // In a group at most one toggle is on; without allowSwitchOff a click never turns the on
  // one off.
  ToggleGroup* group() const { return m_group.get(); }
  void set_group(ToggleGroup* group);

  // A click: flips the state when active, enabled and interactable. A failing listener is
  // logged like a button's.
  void Press();
  void OnPointerClick(PointerEventData&) override { Press(); }

  static void RegisterComponentType();

 protected:
  void OnEnable() override;

 private:
  void ShowState();

  bool m_is_on = true;
  ToggleEvent m_on_value_changed;
  Handle<Graphic> m_graphic;
  Handle<ToggleGroup> m_group;
};

}  // namespace engine
