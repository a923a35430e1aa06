// The base of UI controls: the interactable switch, state tints and the target graphic.
//
//   auto* button = go->AddComponent<engine::Button>();
//   button->set_interactable(false);
//   button->IsInteractable();               // false; also false under a non-interactable group
//   button->colors().disabledColor;         // the tint of the disabled state
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/core/EnumFieldTraits.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

  Selectable() = default;

  bool interactable() const { return m_interactable; }
  void set_interactable(bool value);
  // The own flag, and every canvas group above allows interaction.
  bool IsInteractable() const;

  const ColorBlock& colors() const { return m_colors; }
  void set_colors(const ColorBlock& colors) { m_colors = colors; }
  Transition transition() const { return m_transition; }
  void set_transition(Transition t) { m_transition = t; }
  // The graphic the tints apply to (usually the image on the same object).
  Graphic* targetGraphic() const { return m_target_graphic.get(); }
  void set_targetGraphic(Graphic* graphic) { m_target_graphic = graphic; }

  // Registers the fields every control has, under the name "Selectable".
  static void RegisterComponentType();

 protected:
  void Awake() override;
  // After the interactable flag changed.
  virtual void OnInteractableChanged() {}

 private:
  bool m_interactable = true;
  ColorBlock m_colors;
  Transition m_transition = Transition::ColorTint;
  Handle<Graphic> m_target_graphic;
};

template <>
struct FieldTraits<Selectable::Transition> : EnumFieldTraits<Selectable::Transition, 3> {};

}  // namespace engine
