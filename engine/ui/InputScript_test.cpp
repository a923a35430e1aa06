/*
 * Checks the input script from both ends: what the parser refuses, and what a parsed script does
 * to real UI objects. The playing tests build a small canvas, hand the script to the pointer, step
 * the player in fixed 0.05 s frames and compare the frame numbers at which listeners fired. Since
 * time comes only from those steps, each expected frame can be worked out by hand. The pointer is
 * global state, so each playing test resets it after its last step.
 */
#include "engine/ui/InputScript.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// An event system and a canvas whose graphics take taps.
GameObject* TappableCanvas() {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  return canvas;
}

TEST(InputScriptTest, BadFilesAreRefusedNamingTheEntry) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The expected texts are fragments searched for inside the message, so most rows pin only the
  // reason. The rows for entries 2 and 1 also pin the prefix: entries count from 1 and are quoted
  // as compact JSON without spaces.
  const Case cases[] = {
      {"[{\"tap\": [1, 2]}", "input file is not JSON"},
      {"{\"tap\": [1, 2]}", "must hold a list"},
      {"[{\"tap\": [1, 2]}, {\"frame\": 3, \"swipe\": [1, 2]}]", "input entry 2 {\"frame\":3,\"swipe\":[1,2]}: unknown entry kind \"swipe\""},
      {"[{\"frame\": 3}]", "input entry 1 {\"frame\":3}: no kind"},
      {"[{\"tap\": [1]}]", "\"tap\": a position [x, y] or an object path expected"},
      {"[{\"tap\": [1, 2], \"text\": \"x\"}]", "more than one kind"},
      {"[{\"frame\": 0, \"tap\": [1, 2]}]", "\"frame\" takes a whole number from 1"},
      {"[{\"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"frames\": 0}}]", "frames takes a whole number from 1"},
      {"[{\"drag\": {\"from\": [0, 0]}}]", "\"drag\" takes"},
      {"[{\"text\": \"hi\", \"hold\": 1}]", "\"hold\" belongs to a tap"},
      {"[{\"when\": 3, \"tap\": [1, 2]}]", "\"when\" takes an object path"},
      {"[{\"when\": \"A/B\", \"after\": -1, \"tap\": [1, 2]}]", "\"after\" takes seconds from 0"},
      {"[{\"after\": 1, \"tap\": [1, 2]}]", "\"after\" belongs to \"when\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(InputScript::Parse(c.text, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  // An empty list is a valid script, so a null result means an error and not merely nothing to
  // play.
  EXPECT_NE(InputScript::Parse("[]", error), nullptr);
  EXPECT_EQ(InputScript::Load("/no/such/input.json", error), nullptr);
  EXPECT_NE(error.find("/no/such/input.json"), std::string::npos);
}

TEST(InputScriptTest, PlaysTapsHoldsAndDragsByPathAndPosition) {
  UiComponentTypes::RegisterAll();
  Player player;
  GameObject* canvas = TappableCanvas();
  GameObject* pad = GameObject::Create("Pad", canvas->transform());
  pad->AddComponent<Image>();
  static_cast<RectTransform*>(pad->transform())->set_sizeDelta({200, 200});
  static_cast<RectTransform*>(pad->transform())->set_anchoredPosition({300, 0});   // centre (940, 360)
  auto* trigger = pad->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  auto log = [&](EventTriggerType type, const char* name) {
    // The listener outlives this lambda call, so name is captured by value, while seen is shared
    // by reference. The x position is cut to a whole number to keep the expected strings exact.
    trigger->AddEntry(type).callback.AddListener([&seen, name](PointerEventData* e) {
      seen.push_back(std::string(name) + "@" + std::to_string(Time::frameCount()) + ":" +
                     std::to_string(static_cast<int>(e->position.x)));
    });
  };
  log(EventTriggerType::PointerDown, "down");
  log(EventTriggerType::PointerClick, "click");
  log(EventTriggerType::BeginDrag, "begin");
  log(EventTriggerType::EndDrag, "end");

  std::string error;
  auto script = InputScript::Parse(R"([
      {"frame": 2, "tap": "Canvas/Pad"},
      {"frame": 3, "tap": "Canvas/Nothing"},
      {"time": 0.15, "tap": [940, 360], "hold": 0.08},
      {"frame": 10, "drag": {"from": "Canvas/Pad", "to": [1000, 360], "frames": 3}}])", error);
  ASSERT_NE(script, nullptr) << error;
  // The pointer gets a raw pointer and ownership stays in this test, so script must live until the
  // stepping is over.
  PointerInput::SetSource(script.get());
  ScopedLogCapture capture;
  // Fourteen steps run one frame past the end of the drag, which starts on frame 10 and takes 3
  // moves. Those moves cover 60 pixels, 20 each: x is 960, 980 and 1000 on frames 11 to 13.
  for (int i = 0; i < 14; ++i) player.Step(0.05f);
  PointerInput::Reset();

  EXPECT_TRUE(script->finished());
  EXPECT_EQ(capture.Lines(LogLevel::Error),
            (std::vector<std::string>{"input entry 2: no object at path \"Canvas/Nothing\""}));
  // The held tap goes down on frame 3 (0.15 s) and up two frames later; the drag begins
  // on its first move (20 pixels) and ends on frame 13.
  EXPECT_EQ(seen, (std::vector<std::string>{"down@2:940", "click@2:940", "down@3:940", "click@5:940", "down@10:940",
                                            "begin@11:960", "end@13:1000"}));
}

TEST(InputScriptTest, WhenEntriesWaitForTheirObjectAndThenTheirDelay) {
  UiComponentTypes::RegisterAll();
  Player player;
  GameObject* canvas = TappableCanvas();
  GameObject* screen = GameObject::Create("Screen", canvas->transform());
  screen->AddComponent<RectTransform>();
  GameObject* button = GameObject::Create("Ok", screen->transform());
  button->AddComponent<Image>();
  static_cast<RectTransform*>(button->transform())->set_sizeDelta({200, 200});
  std::vector<long> clicks;
  button->AddComponent<Button>()->onClick().AddListener([&] { clicks.push_back(Time::frameCount()); });
  // Hidden only after the button is fully set up, so the first four frames offer nothing at either
  // "Canvas/Screen" path.
  screen->SetActive(false);

  // The second waits for the screen and then 0.2 s; the third names an object never shown.
  std::string error;
  auto script = InputScript::Parse(R"([
      {"when": "Canvas/Screen/Ok", "tap": "Canvas/Screen/Ok"},
      {"when": "Canvas/Screen", "after": 0.2, "tap": "Canvas/Screen/Ok"},
      {"frame": 2, "when": "Canvas/Never", "tap": [640, 360]}])", error);
  ASSERT_NE(script, nullptr) << error;
  PointerInput::SetSource(script.get());
  ScopedLogCapture capture;
  for (int i = 0; i < 4; ++i) player.Step(0.05f);
  EXPECT_TRUE(clicks.empty());
  screen->SetActive(true);   // seen from frame 5 on
  for (int i = 0; i < 8; ++i) player.Step(0.05f);
  PointerInput::Reset();

  // The first entry taps on frame 5, as soon as the button is active. The second sees the screen
  // on that same frame, at 0.25 s, and waits 0.2 s more: 0.45 s is frame 9.
  EXPECT_EQ(clicks, (std::vector<long>{5, 9}));
  // The third entry is still waiting for its object. That keeps the script unfinished but logs no
  // error, unlike a tap path that finds nothing once its entry has started.
  EXPECT_FALSE(script->finished());
  EXPECT_EQ(capture.Lines(LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
