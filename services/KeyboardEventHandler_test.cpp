// The keyboard handler: its instance, the show message's reading and the listener lists.
#include "services/KeyboardEventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/device/NativeMessages.h"

namespace {

using engine::LogLevel;
using engine::NativeMessages;

// Deriving from Behaviour makes it an engine object, so its listeners hold a handle and are
// skipped once it is destroyed.
struct Recorder : engine::Behaviour {
  std::vector<std::string> calls;
  // std::to_string prints six decimals, hence "540.000000/0.250000" for 540 and 0.25 in the
  // expectations.
  void Show(float h, float d) { calls.push_back(std::to_string(h) + "/" + std::to_string(d)); }
  void Hide() { calls.push_back("hide"); }
  void Other() { calls.push_back("other"); }
};

class KeyboardEventHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before every test, which relies on the registration being idempotent. Posted messages
    // find the two methods through it.
    KeyboardEventHandler::RegisterComponentType();
    NativeMessages::Clear();
    handler = engine::GameObject::Create("KeyboardEventHandler")->AddComponent<KeyboardEventHandler>();
    recorder = engine::GameObject::Create("Panel")->AddComponent<Recorder>();
  }
  void TearDown() override {
    NativeMessages::Clear();
    // The instance slot is static and outlives a test. Destroying the handler empties it, so the
    // next test's handler can claim it. The check covers a test that has set the pointer to null.
    if (handler) engine::Object::DestroyImmediate(handler->gameObject());
  }
  // Posting only queues the message; Deliver hands it over at once, so a test need not run a
  // frame.
  void Send(const char* method, const std::string& text = {}) {
    NativeMessages::Post("KeyboardEventHandler", method, text);
    NativeMessages::Deliver();
  }
  void Listen() {
    handler->RegisterEvent(KeyboardEventHandler::OnKeyboardWillShow::Of<&Recorder::Show>(recorder),
                           KeyboardEventHandler::OnKeyboardHide::Of<&Recorder::Hide>(recorder));
  }

  engine::Player player;
  KeyboardEventHandler* handler = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(KeyboardEventHandlerTest, TheFirstLiveHandlerIsTheInstanceUntilItIsDestroyed) {
  EXPECT_EQ(KeyboardEventHandler::instance(), handler);
  auto* second = engine::GameObject::Create("Second")->AddComponent<KeyboardEventHandler>();
  EXPECT_EQ(KeyboardEventHandler::instance(), handler);
  engine::Object::DestroyImmediate(handler->gameObject());
  // The pointer would dangle after the destruction above, and TearDown reads it.
  handler = nullptr;
  // The second handler is still alive here, yet it does not take over: its Awake ran while the
  // slot was occupied.
  EXPECT_EQ(KeyboardEventHandler::instance(), nullptr);
  auto* third = engine::GameObject::Create("Third")->AddComponent<KeyboardEventHandler>();
  EXPECT_EQ(KeyboardEventHandler::instance(), third);
  (void)second;
  // Hands the third handler to TearDown, so the instance slot is freed for the next test.
  handler = third;
}

TEST_F(KeyboardEventHandlerTest, ShowMessagesAreTwoNumbersAndABlankOrNothingIsCalled) {
  Listen();
  engine::ScopedLogCapture log;
  Send("iOSOnKeyboardWillShow", "540 0.25");
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"540.000000/0.250000"}));
  // The three entries also pin the number format: "540" without decimals, "0.25" without trailing
  // zeros.
  EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"on will show called ", "540", "0.25"}));

  // Covers a missing blank, an empty half on either side, a doubled blank, a wrong separator,
  // trailing text, values that are not finite, and 1e40, which is beyond the float range.
  for (const char* bad : {"", "540", "540 ", " 0.25", "540  0.25", "540,0.25", "5a0 0.25", "540 0.25 1",
                          "nan 0.25", "540 inf", "1e40 1"}) {
    log.Clear();
    recorder->calls.clear();
    Send("iOSOnKeyboardWillShow", bad);
    EXPECT_TRUE(recorder->calls.empty()) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not two numbers")) << bad;
    // Shows that the message is rejected before the first regular log line, not halfway through.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "on will show called")) << bad;
  }
}

TEST_F(KeyboardEventHandlerTest, ListenersAreEqualByObjectAndMethod) {
  // Registering the same pair twice is kept as two entries, so each hide message calls Hide twice.
  Listen();
  Listen();
  auto* other = engine::GameObject::Create("Other")->AddComponent<Recorder>();
  handler->RegisterEvent(KeyboardEventHandler::OnKeyboardWillShow::Of<&Recorder::Show>(other),
                         KeyboardEventHandler::OnKeyboardHide::Of<&Recorder::Other>(recorder));
  Send("iOSOnKeyboardHide");
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"hide", "hide", "other"}));

  // A listener made afresh from the same pair removes one registration; another method of
  // the same object is a different listener.
  handler->UnRegisterEvent(KeyboardEventHandler::OnKeyboardWillShow::Of<&Recorder::Show>(recorder),
                           KeyboardEventHandler::OnKeyboardHide::Of<&Recorder::Hide>(recorder));
  recorder->calls.clear();
  Send("iOSOnKeyboardHide");
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"hide", "other"}));
  // Three show listeners were registered and one recorder entry was removed, leaving one for the
  // recorder and one for the other object.
  EXPECT_EQ(handler->onKeyboardWillShow().size(), 2u);

  // A listener whose object is gone is skipped.
  engine::Object::DestroyImmediate(other->gameObject());
  recorder->calls.clear();
  Send("iOSOnKeyboardWillShow", "10 1");
  // The destroyed object's listener is still in the list but does nothing, so only the recorder's
  // remaining one is heard.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"10.000000/1.000000"}));
}

}  // namespace
