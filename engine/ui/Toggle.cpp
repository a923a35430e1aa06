// Toggles: state changes, their notification and the check mark.
#include "engine/ui/Toggle.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Holds an on/off state and keeps the check mark, the group and the listeners in step with it. A
// change is stored and shown first, then the group turns the other toggles off, and last this
// toggle's own listeners run, so they find the group already settled. Clicks arrive through Press,
// which applies the interaction and group rules before calling set_isOn; code calling set_isOn
// directly bypasses those rules.
void Toggle::set_isOn(bool value) {
  if (m_is_on == value) return;
  m_is_on = value;
  ShowState();
  if (ToggleGroup* group = m_group.get(); group != nullptr && value) group->NotifyToggleOn(this);
  m_on_value_changed.Invoke(value);
}

void Toggle::set_group(ToggleGroup* group) {
  // The previous group's list is left alone; its toggles() skips entries whose group() is no
  // longer that group.
  m_group = group;
  if (group == nullptr) return;
  // Drops dead handles and an earlier entry of this toggle, so joining the same group twice leaves
  // one entry.
  std::erase_if(group->m_toggles, [this](const Handle<Toggle>& t) { return t.get() == nullptr || t.get() == this; });
  group->m_toggles.push_back(this);
  if (m_is_on && group->AnyTogglesOn())
    for (Toggle* t : group->toggles())
      if (t != this && t->isOn()) {
        // The newcomer yields to a toggle already on, and its listeners do not run.
        SetIsOnWithoutNotify(false);
        ShowState();
        break;
      }
}

void Toggle::set_graphic(Graphic* graphic) {
  m_graphic = graphic;
  ShowState();
}

void Toggle::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (ToggleGroup* group = m_group.get(); group != nullptr && m_is_on && !group->allowSwitchOff()) return;
  try {
    // The state is stored before listeners run, so the flip stands even when one throws.
    set_isOn(!m_is_on);
  } catch (const std::exception& e) {
    Log::Error("Toggle '" + gameObject()->name() + "' value listener failed: " + e.what(), this);
  } catch (...) {
    Log::Error("Toggle '" + gameObject()->name() + "' value listener failed", this);
  }
}

void Toggle::OnEnable() { ShowState(); }

void Toggle::ShowState() {
  if (Graphic* g = m_graphic.get()) g->set_enabled(m_is_on);
}

void Toggle::RegisterComponentType() {
  ComponentType::Register<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("isOn", &Toggle::m_is_on)
      .Field("graphic", &Toggle::m_graphic)
      .Property<Handle<ToggleGroup>>(
          "group", [](const Component& c) { return static_cast<const Toggle&>(c).m_group; },
          [](Component& c, Handle<ToggleGroup> g) { static_cast<Toggle&>(c).set_group(g.get()); })
      .Property<std::vector<PersistentCall>>(
          "onValueChanged",
          [](const Component& c) { return static_cast<const Toggle&>(c).m_on_value_changed.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<Toggle&>(c).m_on_value_changed.SetPersistentCalls(std::move(calls));
          });
}

}  // namespace engine
