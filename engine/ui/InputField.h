// A text field: a click focuses it and opens the soft keyboard; typed text goes into it.
//
//   auto* field = go->AddComponent<engine::InputField>();
//   field->set_characterLimit(8);
//   field->onEndEdit().AddListener([](const std::string& text) { ... });
//   // a click on it, then typing "hi" and the done key: onValueChanged("h"), ("hi"), onEndEdit("hi")
//
// Typed text past characterLimit (0: none) is cut, counted in characters, not bytes. Losing
// the focus (the done key, another object selected, the field disabled) ends the edit:
// onEndEdit with the text, and the keyboard closes.
#pragma once

#include <string>

#include "engine/device/SoftKeyboard.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public SoftKeyboard::Client {
 public:
  using TextEvent = UIEvent<const std::string&>;

  InputField() = default;
  ~InputField() override;

  const std::string& text() const { return m_text; }
  // Cut to the limit; notifies onValueChanged on a change.
  void set_text(std::string text);
  int characterLimit() const { return m_limit; }
  void set_characterLimit(int limit);
  Text* textComponent() const { return m_text_component.get(); }
  void set_textComponent(Text* text);
  bool isFocused() const { return m_focused; }
  TextEvent& onValueChanged() { return m_on_value_changed; }
  TextEvent& onEndEdit() { return m_on_end_edit; }

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(PointerEventData&) override {}
  void OnDeselect(PointerEventData&) override { DeactivateInputField(); }
  void OnKeyboardText(const std::string& text) override;
  void OnKeyboardDone() override { DeactivateInputField(); }

  static void RegisterComponentType();

 protected:
  void OnDisable() override { DeactivateInputField(); }

 private:
  void Show();
  void Notify(TextEvent& event);

  std::string m_text;
  int m_limit = 0;
  Handle<Text> m_text_component;
  bool m_focused = false;
  TextEvent m_on_value_changed;
  TextEvent m_on_end_edit;
};

}  // namespace engine
