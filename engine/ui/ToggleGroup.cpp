// The group's one-on rule.
#include "engine/ui/ToggleGroup.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Keeps the list of member toggles and turns the others off when one goes on. Membership is
// decided by the toggle's own group(), so stale list entries are filtered out here.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Handle<Toggle>& t : m_toggles)
    if (Toggle* toggle = t.get(); toggle != nullptr && toggle->group() == this) out.push_back(toggle);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = m_allow_switch_off;
  m_allow_switch_off = true;
  for (Toggle* t : toggles()) t->set_isOn(false);
  m_allow_switch_off = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Turning a toggle off does not call back into NotifyToggleOn, so this cannot recurse through
  // the group.
  for (Toggle* t : toggles())
    if (t != toggle) t->set_isOn(false);
}

void ToggleGroup::RegisterComponentType() {
  ComponentType::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::m_allow_switch_off);
}

}  // namespace engine
