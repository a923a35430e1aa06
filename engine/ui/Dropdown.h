// A drop-down: a caption showing the chosen option and, on a tap, the list of options under
// its child "Options"; tapping an item picks it and closes the list.
//
//   auto* dd = go->AddComponent<engine::Dropdown>();      // a child "Label" with a Text
//   dd->set_captionText(label);
//   dd->AddOptions({"Chapter 1", "Chapter 2"});          // fires nothing; caption "Chapter 1"
//   dd->onValueChanged().AddListener([](int i) { ... });
//   dd->set_value(1);                                    // the listeners run with 1
//   dd->Show();                                          // what a tap does: items "Item0", "Item1"
//
// The items are made anew each time the list opens: "Options/Item{k}", each a button with an
// image and a child "Text" showing the option (rich text as the caption has it).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

using DropdownEvent = UIEvent<int>;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  Dropdown() = default;

  const std::vector<std::string>& options() const { return m_options; }
  // Replaces the options; the value is kept in range without notifying.
  void set_options(std::vector<std::string> options);
  Text* captionText() const { return m_caption_text.get(); }
  void set_captionText(Text* text);

  // The chosen option's index, 0 when there are no options. Setting another index (clamped
  // to the options) shows it and runs onValueChanged with it.
  int value() const { return m_value; }
  void set_value(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  DropdownEvent& onValueChanged() { return m_on_value_changed; }

  // No options, value 0; nothing fires.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  // The caption shows the chosen option's text ("" without options).
  void RefreshShownValue();

  // The option list: Show makes the items under "Options" (made when missing) and shows
  // them; Hide hides the list. A tap on the drop-down shows a hidden list and hides a shown
  // one, when the drop-down is active, enabled and interactable.
  void Show();
  void Hide();
  bool expanded() const;
  void OnPointerClick(PointerEventData&) override;

  // Height of one item of the list, in the list's units.
  float itemHeight() const { return m_item_height; }
  void set_itemHeight(float height) { m_item_height = height; }

  static void RegisterComponentType();

 private:
  void Set(int value, bool notify);
  int Clamped(int value) const;
  GameObject* OptionsRoot(bool create);
  void Pick(int index);

  std::vector<std::string> m_options;
  Handle<Text> m_caption_text;
  int m_value = 0;
  float m_item_height = 40.0f;
  Color m_item_color{1, 1, 1, 1};
  DropdownEvent m_on_value_changed;
};

}  // namespace engine
