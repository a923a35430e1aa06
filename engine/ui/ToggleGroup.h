// A group of toggles of which at most one is on (exactly one unless allowSwitchOff).
//
//   auto* group = panel->AddComponent<engine::ToggleGroup>();
//   a->set_group(group); b->set_group(group);
//   b->set_isOn(true);            // a goes off (its listeners run with false)
//   b->Press();                   // stays on: the group does not allow switching off
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;

  bool allowSwitchOff() const { return m_allow_switch_off; }
  void set_allowSwitchOff(bool value) { m_allow_switch_off = value; }
  // The live toggles that name this group.
  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  // What a toggle of the group calls when it turns on: the others go off.
  void NotifyToggleOn(Toggle* toggle);

  static void RegisterComponentType();

 private:
  friend class Toggle;
  std::vector<Handle<Toggle>> m_toggles;
  bool m_allow_switch_off = false;
};

}  // namespace engine
