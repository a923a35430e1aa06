// The control's events to the handler methods.
#include "ui/SelectableBehaviour.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"

namespace Pelkar::UI {

// The control is looked up once, so it must already be on the object when this component awakes.
// The first matching kind wins. With no control, or one of another kind, every cast yields null
// and nothing is wired.
void SelectableBehaviour::Awake() {
  mSelectable = gameObject()->GetComponent<engine::Selectable>();
  engine::Selectable* control = mSelectable.get();
  // The listeners are never removed, so they hold a handle and check it before each call. The
  // handlers are virtual, so an event ends up in the subclass's override.
  engine::Handle<SelectableBehaviour> self = this;
  if (auto* button = dynamic_cast<engine::Button*>(control)) {
    button->onClick().AddListener([self] {
      if (self) self->OnClick();
    });
  } else if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) {
    toggle->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnActivate(on);
    });
  } else if (auto* bar = dynamic_cast<engine::Scrollbar*>(control)) {
    bar->onValueChanged().AddListener([self](float v) {
      if (self) self->OnScroll(v);
    });
  } else if (auto* field = dynamic_cast<engine::InputField*>(control)) {
    field->onEndEdit().AddListener([self](const std::string& text) {
      if (self) self->OnSubmit(text);
    });
  }
}

void SelectableBehaviour::RegisterComponentType() {
  engine::ComponentType::Register<SelectableBehaviour>("Pelkar.UI.SelectableBehaviour");
}

}  // namespace Pelkar::UI
