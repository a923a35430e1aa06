/*
 * Checks how clicks travel from Press through the onClick event to listeners, whether these were
 * added in code or read from scene data. The fixture registers the component types first, since
 * the scene tests look up types and methods by name. Listeners append to a shared list or to a
 * ClickLog, and the tests compare the exact sequence, so order, omissions and repeats all count.
 * Further tests cover changes made while an event is running, rejected scene data, and the value
 * events of toggles and sliders.
 */
#include "engine/ui/Button.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// What scene-data listeners call.
class ClickLog : public Behaviour {
 public:
  void Clicked() { calls.push_back("Clicked"); }
  void Say(const std::string& s) { calls.push_back("Say:" + s); }
  std::vector<std::string> calls;
};

class ButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UiComponentTypes::RegisterAll();
    // Scene data names the type and its methods as text, so a listener with "method": "Say" can be
    // bound only once that name is registered here. The calls list is not registered, so it is no
    // part of scene data.
    ComponentType::Register<ClickLog>("ClickLog")
        .Method("Clicked", &ClickLog::Clicked)
        .Method("Say", &ClickLog::Say);
  }
  Player player;
  std::vector<std::string> order;
};

TEST_F(ButtonTest, ListenersRunInOrderAndRemoveAllClearsThem) {
  auto* button = GameObject::Create("Ok")->AddComponent<Button>();
  button->onClick().AddListener([&] { order.push_back("a"); });
  // The id returned by AddListener is the handle for removal; a lambda cannot be found again by
  // comparing it.
  const int b = button->onClick().AddListener([&] { order.push_back("b"); });
  button->onClick().AddListener([&] { order.push_back("c"); });
  button->Press();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

  order.clear();
  button->onClick().RemoveListener(b);
  button->onClick().RemoveListener(b);  // twice is harmless
  button->onClick().Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));

  // What the scripts' click setter does: replace every listener with one.
  order.clear();
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([&] { order.push_back("only"); });
  button->Press();
  EXPECT_EQ(order, (std::vector<std::string>{"only"}));
  EXPECT_EQ(button->onClick().listenerCount(), 1);
  // An empty function is refused, and 0 comes back in place of a listener id.
  EXPECT_EQ(button->onClick().AddListener(nullptr), 0);
}

TEST_F(ButtonTest, ChangesDuringInvokeApplyFromTheNextOne) {
  UIEvent<int> event;
  // Captured by reference because the id does not exist yet when the first listener is written; it
  // is read when the event runs, after the assignment below.
  int removed_id = 0;
  event.AddListener([&](int v) {
    order.push_back("first " + std::to_string(v));
    event.RemoveListener(removed_id);  // not run yet: skipped now
    event.AddListener([&](int w) { order.push_back("late " + std::to_string(w)); });
  });
  removed_id = event.AddListener([&](int) { order.push_back("removed"); });
  event.AddListener([&](int) {
    order.push_back("self");
    event.RemoveAllListeners();  // its own function must survive the call
    order.push_back("still here");
  });
  // Removal takes hold at once, addition only from the next Invoke. The first listener removes the
  // second before its turn and adds "late", which does not run in this call; the third then clears
  // the event, including "late", so the count ends at 0.
  event.Invoke(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first 1", "self", "still here"}));
  EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(ButtonTest, ClicksNeedAnInteractableActiveButtonAndFailuresAreLogged) {
  auto* button = GameObject::Create("Ok")->AddComponent<Button>();
  button->onClick().AddListener([&] { order.push_back("click"); });
  // Each Press here fails one condition alone: first not interactable but enabled, then
  // interactable but disabled.
  button->set_interactable(false);
  button->Press();
  button->set_interactable(true);
  button->set_enabled(false);
  button->Press();
  EXPECT_TRUE(order.empty());
  button->onClick().Invoke();  // invoking the event itself ignores the state
  EXPECT_EQ(order.size(), 1u);

  button->set_enabled(true);
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([] { throw std::runtime_error("script error"); });
  button->onClick().AddListener([&] { order.push_back("after"); });
  // Invoked directly, the event passes the exception on to its caller; the Press below turns the
  // same exception into a log line.
  EXPECT_THROW(button->onClick().Invoke(), std::runtime_error);
  ScopedLogCapture capture;
  button->Press();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Button 'Ok' click listener failed: script error"));
  // The one entry is the "click" from the direct Invoke above. "after" ran neither in the throwing
  // Invoke nor in Press, because the listener before it threw both times.
  EXPECT_EQ(order.size(), 1u);            // the failure ended the click
  EXPECT_EQ(button->onClick().listenerCount(), 2);  // and the listeners stay
}

// The two onClick entries reach the same ClickLog in different ways: by object id, and by path
// plus component name. Some values are there to be normalised on load: a colour without alpha, a
// fillAmount above 1 and an alignment given as a number.
constexpr const char* kScene = R"({"objects": [{
  "name": "Canvas", "id": 1,
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "ClickLog"}],
  "children": [{
    "name": "Ok", "id": 2,
    "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [160, 60]}},
      {"type": "Image", "fields": {"color": [1, 0, 0], "sprite": "btn_ok", "fillAmount": 3}},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": 1}, "method": "Clicked"},
        {"target": {"path": "Canvas", "component": "ClickLog"}, "method": "Say", "argument": "ok"}
      ]}}]
  }, {
    "name": "Label", "id": 3,
    "components": [{"type": "Text", "fields": {"text": "<b>OK</b>", "font": "FZY4JW", "fontSize": 24,
                                               "alignment": 4}}]
  }]
}]})";

TEST_F(ButtonTest, SceneDataListenersAreListenersLikeTheOthers) {
  std::vector<GameObject*> roots;
  ASSERT_EQ(SceneData::Instantiate(kScene, nullptr, roots), "");
  ASSERT_EQ(roots.size(), 1u);
  auto* log = roots[0]->GetComponent<ClickLog>();
  auto* button = roots[0]->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  // Added after loading, so it runs behind the two scene-data listeners.
  button->onClick().AddListener([&] { log->calls.push_back("code"); });
  button->Press();
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Clicked", "Say:ok", "code"}));

  // A copy's listeners reach the copy's targets; the source's are untouched.
  GameObject* copy = Object::Instantiate(roots[0]);
  auto* copy_button = copy->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  copy_button->Press();
  // The copy starts with an empty log, and "code" is missing from it: the listener added in code
  // to the source button is not carried over by Instantiate.
  EXPECT_EQ(copy->GetComponent<ClickLog>()->calls, (std::vector<std::string>{"Clicked", "Say:ok"}));
  EXPECT_EQ(log->calls.size(), 3u);

  // The image's sprite name is kept though no sprite was found, and written back.
  nlohmann::json doc = SceneData::Write({roots[0]});
  const std::string text = doc.dump();
  EXPECT_NE(text.find("\"sprite\":\"btn_ok\""), std::string::npos);
  EXPECT_NE(text.find("\"font\":\"FZY4JW\""), std::string::npos);
  auto* image = button->GetComponent<Image>();
  // The 3 in the scene was clamped to 1, and the three-number colour below got an alpha of 1.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
  auto* label = roots[0]->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(label->fontSize(), 24);

  button->onClick().RemoveAllListeners();  // scene-data ones go too
  button->Press();
  EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(ButtonTest, SceneDataMistakesFailTheLoad) {
  struct Case {
    const char* component;
    const char* error;
  } cases[] = {
      {R"({"type": "Button", "fields": {"onClick": [{"target": {"ref": 1}, "method": "Nope"}]}})",
       "has no method 'Nope'"},
      {R"({"type": "Button", "fields": {"onClick": [{"target": {"ref": 1}}]}})", "needs a method name"},
      {R"({"type": "Button", "fields": {"onClick": [{"target": null, "method": "Clicked"}]}})",
       "target is null"},
      {R"({"type": "Button", "fields": {"onClick": [{"target": {"ref": 1}, "method": "Clicked", "arg": "x"}]}})",
       "unknown listener key 'arg'"},
      {R"({"type": "Button", "fields": {"colors": {"normalColour": [1, 1, 1]}}})",
       "unknown colour block key 'normalColour'"},
      {R"({"type": "Canvas", "fields": {"renderMode": 3}})", "integer from 0 to 2 expected"},
      {R"({"type": "Text", "fields": {"alignment": 9}})", "integer from 0 to 8 expected"},
      {R"({"type": "Image", "fields": {"sprite": 5}})", "sprite name (text) or null expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // The case's component is placed after a ClickLog on the object with id 1, so {"ref": 1}
    // resolves and the load fails for the mistake under test, not for a missing target.
    const std::string scene =
        std::string(R"({"objects": [{"name": "Root", "id": 1, "components": [{"type": "ClickLog"}, )") +
        c.component + "]}]}";
    std::vector<GameObject*> roots;
    const std::string error = SceneData::Instantiate(scene, nullptr, roots);
    // Only a part of the message is compared, so the text around it may change. A failed load must
    // also hand back no roots.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(roots.empty());
  }
}

TEST_F(ButtonTest, TogglesAndSlidersNotifyOnRealChanges) {
  auto* toggle = GameObject::Create("T")->AddComponent<Toggle>();
  std::vector<bool> states;
  toggle->onValueChanged().AddListener([&](bool on) { states.push_back(on); });
  toggle->set_isOn(true);  // already on
  // Press flips the toggle from on to off, giving the first false. The silent switch back to on is
  // not recorded, but it makes the next set_isOn(false) a real change, giving the second.
  toggle->Press();
  toggle->SetIsOnWithoutNotify(true);
  toggle->set_isOn(false);
  EXPECT_EQ(states, (std::vector<bool>{false, false}));

  auto* slider = GameObject::Create("S")->AddComponent<Slider>();
  std::vector<float> values;
  slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
  slider->set_maxValue(10);
  slider->set_wholeNumbers(true);
  // With whole numbers 3.6 rounds to 4, which is 0.4 of the range up to 10. Then 12 is clamped to
  // 10, setting 10 again changes nothing, and lowering the maximum to 5 pulls the value down and
  // notifies: 4, 10, 5.
  slider->set_value(3.6f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
  slider->set_value(12);
  slider->set_value(10);
  slider->set_maxValue(5);  // re-clamped
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(values, (std::vector<float>{4, 10, 5}));
}

}  // namespace
}  // namespace engine
