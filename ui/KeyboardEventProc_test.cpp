// The panel lift: the show message tweens the panel up by the keyboard's canvas height, the
// hide message drops it at once.
#include "ui/KeyboardEventProc.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/device/NativeMessages.h"
#include "services/GlobalData.h"
#include "services/KeyboardEventHandler.h"
#include "ui/TweenAnchoredPosY.h"
#include "ui/TweenTesting.h"

namespace Pelkar::UI::testing {
namespace {

using engine::NativeMessages;

// Drives the panel lift end to end: a native message is posted to the handler object, the handler
// calls each registered panel, and stepped time moves the tween. The fixture makes the handler
// before any panel, because a panel looks for it only in Awake. Scale and black bar come from the
// shared GlobalData, which tests change freely and TearDown puts back.
class KeyboardEventProcTest : public TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    KeyboardEventHandler::RegisterComponentType();
    KeyboardEventProc::RegisterComponentType();
    TweenAnchoredPosY::RegisterComponentType();
    NativeMessages::Clear();
    GlobalData::Instance().scaleFactor = 1.5f;
    GlobalData::Instance().blackSide = 0;
    // The object's name is the address Send posts to, so the two strings must agree.
    handler = engine::GameObject::Create("KeyboardEventHandler")->AddComponent<KeyboardEventHandler>();
  }
  void TearDown() override {
    NativeMessages::Clear();
    // GlobalData is one shared instance, so values left here would leak into later tests.
    GlobalData::Instance().scaleFactor = 1;
    GlobalData::Instance().blackSide = 0;
    engine::Object::DestroyImmediate(handler->gameObject());
    TweenTest::TearDown();
  }

  // Plain pointers into one scene object; they dangle once that object is destroyed.
  struct Panel {
    engine::RectTransform* rect;
    TweenAnchoredPosY* tween;
    KeyboardEventProc* proc;
  };
  Panel MakePanel(float y) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->set_anchoredPosition({7, y});
    auto* tween = go->AddComponent<TweenAnchoredPosY>();
    tween->set_enabled(false);
    // Set again because disabling the tween snaps the panel to the tween's end, which would lose
    // the y asked for.
    rect->set_anchoredPosition({7, y});
    return {rect, tween, go->AddComponent<KeyboardEventProc>()};
  }
  // Posts and delivers in one call, so the panels have reacted by the time it returns.
  void Send(const char* method, const char* text = "") {
    NativeMessages::Post("KeyboardEventHandler", method, text);
    NativeMessages::Deliver();
  }

  KeyboardEventHandler* handler = nullptr;
};

TEST_F(KeyboardEventProcTest, TheShowMessageTweensThePanelUpByTheScaledHeight) {
  struct Case {
    float scale, black_side, want;
  } cases[] = {{1.5f, 0, 360}, {1.5f, 400, 0}, {0, 0, 540}, {1.5f, 100, 260}};
  for (const Case& c : cases) {
    GlobalData::Instance().scaleFactor = c.scale;
    GlobalData::Instance().blackSide = c.black_side;
    Panel p = MakePanel(-20);
    log.clear();
    Send("iOSOnKeyboardWillShow", "540 0.25");
    EXPECT_FLOAT_EQ(p.tween->from, -20);
    EXPECT_FLOAT_EQ(p.tween->to, c.want);
    EXPECT_FLOAT_EQ(p.tween->duration, 0.25f);
    EXPECT_FLOAT_EQ(p.rect->anchoredPosition().y, -20);   // starts where it was
    Step(0.125f);
    // Halfway through the time only a broad band is checked, which leaves the easing curve free:
    // for a target of 360, y must lie between 18 and 322.
    EXPECT_GT(p.rect->anchoredPosition().y, -20 + 0.1f * (c.want + 20));
    EXPECT_LT(p.rect->anchoredPosition().y, -20 + 0.9f * (c.want + 20));
    // 0.325 s in total passes the 0.25 s duration, so the tween must rest exactly on its target.
    Step(0.2f);
    EXPECT_FLOAT_EQ(p.rect->anchoredPosition().y, c.want);
    EXPECT_FLOAT_EQ(p.rect->anchoredPosition().x, 7);
    ASSERT_GE(log.size(), 2u);
    // Removes this case's panel, so the next message reaches only the next panel.
    engine::Object::DestroyImmediate(p.rect->gameObject());
  }
}

TEST_F(KeyboardEventProcTest, TheLiftLogsTheTargetsAndASecondLiftAnimatesAgain) {
  GlobalData::Instance().blackSide = 60;
  Panel p = MakePanel(0);
  Send("iOSOnKeyboardWillShow", "540 0.25");
  // The whole log is compared, order included. The last two lines are the panel's: 540 / 1.5 =
  // 360, then 360 - 60 = 300.
  EXPECT_EQ(log, (std::vector<std::string>{"on will show called ", "540", "0.25", "keyboard wrap 1 360",
                                           "keyboard wrap 2 300"}));
  Step(0.5f);
  EXPECT_FLOAT_EQ(p.rect->anchoredPosition().y, 300);
  // 810 / 1.5 - 60 = 480, starting from the 300 where the first lift ended.
  Send("iOSOnKeyboardWillShow", "810 0.5");   // a taller keyboard: from 300 to 480 over 0.5 s
  EXPECT_FLOAT_EQ(p.tween->from, 300);
  Step(0.25f);
  EXPECT_GT(p.rect->anchoredPosition().y, 310);
  EXPECT_LT(p.rect->anchoredPosition().y, 470);
  Step(0.5f);
  EXPECT_FLOAT_EQ(p.rect->anchoredPosition().y, 480);
}

TEST_F(KeyboardEventProcTest, HideDropsEveryPanelAtOnceAndADestroyedPanelIsNotCalled) {
  Panel a = MakePanel(0);
  Panel b = MakePanel(0);
  Panel gone = MakePanel(0);
  Send("iOSOnKeyboardWillShow", "540 1");
  Step(0.5f);   // halfway up
  EXPECT_GT(a.rect->anchoredPosition().y, 10);
  EXPECT_GT(b.rect->anchoredPosition().y, 10);
  engine::Object::DestroyImmediate(gone.rect->gameObject());
  // Three panels registered and one was destroyed, so its OnDestroy must have taken its listener
  // out.
  EXPECT_EQ(handler->onKeyboardHide().size(), 2u);

  Send("iOSOnKeyboardHide");
  EXPECT_FLOAT_EQ(a.rect->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(b.rect->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(a.rect->anchoredPosition().x, 7);
  EXPECT_FALSE(a.tween->enabled());
  Step(0.5f);   // the stopped tween does not move it again
  EXPECT_FLOAT_EQ(a.rect->anchoredPosition().y, 0);
}

TEST_F(KeyboardEventProcTest, AMissingRectOrTweenIsLoggedAndNothingMoves) {
  // This object has no RectTransform, so the handler stops at the first check. The other panel
  // passes that one and stops at the tween check, which gives one message from each.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<KeyboardEventProc>();
  engine::GameObject* no_tween = engine::GameObject::Create("NoTween");
  auto* rect = no_tween->AddComponent<engine::RectTransform>();
  rect->set_anchoredPosition({0, 50});
  no_tween->AddComponent<KeyboardEventProc>();
  Send("iOSOnKeyboardWillShow", "540 0.25");
  EXPECT_NE(std::find(log.begin(), log.end(), "rect transform should not be null"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "tween anchored y should not be null"), log.end());
  Step(0.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50);
  (void)bare;
}

TEST_F(KeyboardEventProcTest, APanelMadeBeforeTheHandlerHearsNothing) {
  // The handler has to go before the panel is made, so that the panel's Awake finds no instance.
  // The new one is stored in the same field for TearDown to destroy.
  engine::Object::DestroyImmediate(handler->gameObject());
  Panel early = MakePanel(0);
  handler = engine::GameObject::Create("KeyboardEventHandler")->AddComponent<KeyboardEventHandler>();
  Send("iOSOnKeyboardWillShow", "540 0.25");
  Step(0.5f);
  EXPECT_FLOAT_EQ(early.rect->anchoredPosition().y, 0);
}

}  // namespace
}  // namespace Pelkar::UI::testing
