/*
 * Tests a drop-down through its public calls, with no frames stepped: index changes and clamping,
 * opening and picking from the list, and loading from scene data. The first two tests build the
 * object through the fixture's Make, whose listener appends each notified index to fired, so a
 * test checks both the value and which calls notified. The scene test wires its listener from JSON
 * instead and reads the result from a logging component.
 */
#include "engine/ui/Dropdown.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// Gives scene data a target: its method is registered by name, so a listener in JSON can call it.
class PickLog : public Behaviour {
 public:
  void Picked(const std::string& s) { calls.push_back(s); }
  std::vector<std::string> calls;
};

class DropdownTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite; the JSON scene names its component types, so
  // they have to be registered by then.
  static void SetUpTestSuite() {
    UiComponentTypes::RegisterAll();
    ComponentType::Register<PickLog>("PickLog").Method("Picked", &PickLog::Picked);
  }
  Dropdown* Make() {
    GameObject* go = GameObject::Create("Chapters");
    auto* dd = go->AddComponent<Dropdown>();
    caption = GameObject::Create("Label", go->transform())->AddComponent<Text>();
    dd->set_captionText(caption);
    dd->onValueChanged().AddListener([this](int v) { fired.push_back(v); });
    return dd;
  }
  Player player;
  Text* caption = nullptr;
  std::vector<int> fired;
};

TEST_F(DropdownTest, OnlyAnotherIndexFiresAndNewOptionsKeepTheValueInRange) {
  Dropdown* dd = Make();
  dd->AddOptions({"a", "b", "c"});
  EXPECT_EQ(caption->text(), "a");
  struct Step {
    int set;
    int value;
    std::vector<int> fired;
  };
  const Step steps[] = {
      {2, 2, {2}},      // another index
      {2, 2, {}},       // the same: nothing
      {7, 2, {}},       // clamped to the last, which it is already
      {-3, 0, {0}},     // clamped to the first
  };
  for (const Step& s : steps) {
    // Cleared before each row, so a row lists only its own notifications: after 7 leaves the value
    // at 2, -3 moves it to 0 and fired is {0}.
    fired.clear();
    dd->set_value(s.set);
    EXPECT_EQ(dd->value(), s.value) << s.set;
    EXPECT_EQ(fired, s.fired) << s.set;
  }
  EXPECT_EQ(caption->text(), "a");

  fired.clear();
  dd->set_value(1);
  dd->AddOptions({"d"});
  // Adding appends: "d" becomes the fourth option and index 1 still means "b".
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(caption->text(), "b");
  dd->ClearOptions();
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(caption->text(), "");
  dd->set_value(3);  // no options: stays 0
  dd->AddOptions({"x", "y"});
  EXPECT_EQ(dd->value(), 0);
  // The value was 0 before and after the add, yet the caption has to go from "" to "x"; refreshing
  // only on a changed index would fail here.
  EXPECT_EQ(caption->text(), "x");
  dd->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text(), "y");
  EXPECT_EQ(fired, (std::vector<int>{1})) << "only the one set_value to another index";
}

TEST_F(DropdownTest, ATapOpensTheItemsAndAnItemPicksAndCloses) {
  Dropdown* dd = Make();
  dd->AddOptions({"<color=#939393>one</color>", "two", "three"});
  PointerEventData tap;
  dd->OnPointerClick(tap);
  ASSERT_TRUE(dd->expanded());
  // Items are numbered from 0, so Item2 is the third option.
  Transform* item = dd->transform()->Find("Options/Item2");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Find("Text")->gameObject()->GetComponent<Text>()->text(), "three");
  item->gameObject()->GetComponent<Button>()->Press();
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(fired, (std::vector<int>{2}));

  // Opened again after the options changed: the items are the new ones, and a second tap
  // on the drop-down closes it.
  dd->ClearOptions();
  dd->AddOptions({"solo"});
  dd->OnPointerClick(tap);
  // No frame has passed since the list last held three items, so the old ones must leave the
  // parent at once for the count to be 1.
  EXPECT_EQ(dd->transform()->Find("Options")->childCount(), 1);
  EXPECT_EQ(dd->transform()->Find("Options/Item0/Text")->gameObject()->GetComponent<Text>()->text(), "solo");
  dd->OnPointerClick(tap);
  EXPECT_FALSE(dd->expanded());

  dd->set_interactable(false);
  dd->OnPointerClick(tap);
  EXPECT_FALSE(dd->expanded());
}

TEST_F(DropdownTest, SceneDataSetsTheFieldsAndItsListenersRunOnAChange) {
  // Value 5 is past the three options and must load as 2, the last one, with the caption to match.
  constexpr const char* kScene = R"({"objects": [
    {"name": "Log", "id": 1, "components": [{"type": "PickLog"}]},
    {"name": "Chapters", "components": [
      {"type": "Dropdown", "fields": {
        "options": ["a", "b", "c"], "value": 5, "captionText": {"path": "Chapters/Label"},
        "onValueChanged": [{"target": {"ref": 1}, "method": "Picked", "argument": "changed"}]}}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})";
  std::vector<GameObject*> roots;
  ASSERT_EQ(SceneData::Instantiate(kScene, nullptr, roots), "");
  auto* dd = roots[1]->GetComponent<Dropdown>();
  EXPECT_EQ(dd->options(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(dd->captionText()->text(), "c");
  dd->set_value(0);
  // The listener gets the fixed argument from the scene, not the index. One entry also shows that
  // loading the value did not notify.
  EXPECT_EQ(roots[0]->GetComponent<PickLog>()->calls, (std::vector<std::string>{"changed"}));
  const nlohmann::json written = SceneData::Write({roots[1]});
  // Zero is also the field's default, and it must still be written out.
  EXPECT_EQ(written["objects"][0]["components"][1]["fields"]["value"], 0) << written.dump();
}

}  // namespace
}  // namespace engine
