/*
 * Checks that SelectableBehaviour wires itself to whichever control shares its object. A recording
 * subclass is placed beside a button, a toggle, a scroll bar and an input field, each control is
 * operated once, and the recorded calls are compared in full. Because whole lists are compared, an
 * extra or misrouted call fails the test as surely as a missing one.
 */
#include "ui/SelectableBehaviour.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"

namespace {

// Turns each handler call into a short text, so order, count and argument can be compared
// together. A scroll value is written as whole hundredths: 0.5 becomes "scroll 50".
struct Recorder : Pelkar::UI::SelectableBehaviour {
  std::vector<std::string> calls;
  void OnClick() override { calls.push_back("click"); }
  void OnActivate(bool on) override { calls.push_back(on ? "on" : "off"); }
  void OnScroll(float v) override { calls.push_back("scroll " + std::to_string(static_cast<int>(v * 100))); }
  void OnSubmit(const std::string& text) override { calls.push_back("submit " + text); }
};

TEST(SelectableBehaviourTest, EachKindOfControlReachesItsHandler) {
  engine::Player player;
  // The control is added before the recorder here and for the other kinds, because Awake searches
  // the object for it only once.
  auto* button = engine::GameObject::Create("B")->AddComponent<engine::Button>();
  auto* on_button = button->gameObject()->AddComponent<Recorder>();
  auto* toggle = engine::GameObject::Create("T")->AddComponent<engine::Toggle>();
  auto* on_toggle = toggle->gameObject()->AddComponent<Recorder>();
  auto* bar = engine::GameObject::Create("S")->AddComponent<engine::Scrollbar>();
  auto* on_bar = bar->gameObject()->AddComponent<Recorder>();
  auto* field = engine::GameObject::Create("F")->AddComponent<engine::InputField>();
  auto* on_field = field->gameObject()->AddComponent<Recorder>();
  // An object without a control: Awake has to cope with finding none and leave mSelectable empty.
  auto* nothing = engine::GameObject::Create("N")->AddComponent<Recorder>();

  button->Press();
  toggle->Press();
  bar->set_value(0.5f);
  // The text is set while the field is being edited, and ending the edit is what submits it. The
  // single entry expected below shows that setting the text reports nothing by itself.
  field->ActivateInputField();
  field->set_text("gold");
  field->DeactivateInputField();
  EXPECT_EQ(on_button->calls, (std::vector<std::string>{"click"}));
  // One press gives "off", so the toggle starts out on.
  EXPECT_EQ(on_toggle->calls, (std::vector<std::string>{"off"}));
  EXPECT_EQ(on_bar->calls, (std::vector<std::string>{"scroll 50"}));
  EXPECT_EQ(on_field->calls, (std::vector<std::string>{"submit gold"}));
  EXPECT_EQ(nothing->mSelectable.get(), nullptr);
}

}  // namespace
