// Selectables: the interactable state as canvas groups see it.
#include "engine/ui/Selectable.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::set_interactable(bool value) {
  if (m_interactable == value) return;
  m_interactable = value;
  OnInteractableChanged();
}

bool Selectable::IsInteractable() const {
  return m_interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::Awake() {
  // Without one set, the control tints the graphic on its own object.
  if (!m_target_graphic) m_target_graphic = GetComponent<Graphic>();
}

void Selectable::RegisterComponentType() {
  ComponentType::Register<Selectable>("Selectable")
      .Field("interactable", &Selectable::m_interactable)
      .Field("colors", &Selectable::m_colors)
      .Field("transition", &Selectable::m_transition)
      .Field("targetGraphic", &Selectable::m_target_graphic);
}

}  // namespace engine
