// Buttons: the click and its event in scene data.
#include "engine/ui/Button.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Invoke itself lets a listener's exception out, so it is caught here and does not reach the
  // caller of Press. The second handler covers thrown values that have no what().
  try {
    m_on_click.Invoke();
  } catch (const std::exception& e) {
    Log::Error("Button '" + gameObject()->name() + "' click listener failed: " + e.what(), this);
  } catch (...) {
    Log::Error("Button '" + gameObject()->name() + "' click listener failed", this);
  }
}

void Button::RegisterComponentType() {
  // Base brings in Selectable's own fields, such as "colors". onClick goes through accessors
  // because scene data holds just the event's persistent calls, not the whole event.
  ComponentType::Register<Button>("Button")
      .Base<Selectable>()
      .Property<std::vector<PersistentCall>>(
          "onClick",
          [](const Component& c) { return static_cast<const Button&>(c).m_on_click.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<Button&>(c).m_on_click.SetPersistentCalls(std::move(calls));
          })
      .Method("Press", &Button::Press);
}

}  // namespace engine
