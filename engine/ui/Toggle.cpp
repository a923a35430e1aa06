// Toggles: state changes, their notification and the check mark.
#include "engine/ui/Toggle.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Toggle::set_isOn(bool value) {
  if (m_is_on == value) return;
  m_is_on = value;
  ShowState();
  m_on_value_changed.Invoke(value);
}

void Toggle::set_graphic(Graphic* graphic) {
  m_graphic = graphic;
  ShowState();
}

void Toggle::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  try {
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
      .Property<std::vector<PersistentCall>>(
          "onValueChanged",
          [](const Component& c) { return static_cast<const Toggle&>(c).m_on_value_changed.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<Toggle&>(c).m_on_value_changed.SetPersistentCalls(std::move(calls));
          });
}

}  // namespace engine
