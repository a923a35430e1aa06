// The game and widget libraries' input, layout, animation, transition and effect functions,
// called from the scripts on small scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camerarig/VirtualCamera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneData.h"
#include "engine/device/Clipboard.h"
#include "engine/lua/LuaTesting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "ui/DButton.h"
#include "ui/DynamicMask.h"
#include "ui/LongPressOrClickEventTrigger.h"
#include "scripting/LuaFunctionHandler.h"
#include "ui/SeqAnimator.h"
#include "ui/SpriteAnimation.h"
#include "world/GameObjectDelayDisable.h"

namespace {

using engine::lua::testing::ErrorOf;

// Drives the widget and effect functions the way scripts do, then checks the C++ components, the
// log or a Lua list of calls. Each test starts with one plain object, known as go on both sides,
// and an empty global table calls. Script callbacks append to that table, and Calls() joins it, so
// one string shows which callbacks ran, with what and in which order. Run demands that the code
// raises nothing, so tests that expect an error use ErrorOf directly.
class ScriptControlsTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so the script state is there for everything
    // in between.
    ScriptHostFixture::SetUp();
    engine::UiComponentTypes::RegisterAll();
    // Pointer input is static state shared by all tests; clearing it before and after keeps a
    // pressed button from leaking into another test.
    engine::PointerInput::Reset();
    LuaStateMgr::Instance().Init();
    go = engine::GameObject::Create("Widget");
    // The script finds the object by name, so this must follow Create. It also gives calls a fresh
    // table, without which Calls() would fail.
    Run("go = Engine.GameObject.Find('Widget') calls = {}");
  }
  void TearDown() override {
    engine::PointerInput::Reset();
    engine::Clipboard::Reset();
    ScriptHostFixture::TearDown();
  }
  // ErrorOf gives an empty string on success. A failed ASSERT leaves only this helper, so the
  // calling test carries on after it.
  void Run(const std::string& code) { ASSERT_EQ(ErrorOf(state(), code), "") << code; }
  std::string Calls() { return Eval<std::string>("table.concat(calls, ',')"); }

  engine::GameObject* go = nullptr;
};

// Runs every pattern twice, once with nil and once with go, and expects neither a raised error nor
// a logged one. The same go serves all patterns, so whatever one call adds to it is still there
// for the next.
TEST_F(ScriptControlsTest, NilObjectsAndMissingComponentsDoNothing) {
  const char* calls[] = {
      "GantryWrap.SetButtonLongPressHandle(%s, function() end, function() end)",
      "GantryWrap.InvokeLongPreessClickHandle(%s)",
      "GantryWrap.SetInputFieldOnEditCB(%s, function() end)",
      "GantryWrap.SetInputFieldOnValChgCB(%s, function() end)",
      "GantryWrap.SetInputFieldText(%s, 'x')",
      "GantryWrap.SetInputFieldCharLimit(%s, 3)",
      "assert(GantryWrap.GetInputFieldText(%s) == '')",
      "GantryWrap.ChangeMaterialColor(%s, 1)",
      "GantryWrap.ResetDynamicOrdersInChildren(%s)",
      "GantryWrap.SetEventTrigger(%s, 4, function() end)",
      "GantryWrap.ClearEventTrigger(%s)",
      "LuaHelper.ReplaceTextSpace(%s)",
      "LuaHelper.SetLayoutElementSize(%s, 1, 2)",
      "LuaHelper.SetPolygonDraw(%s, {1, 2, 3})",
      "LuaHelper.SetDynamicMask(%s, 0, 0, 10, 10)",
      "LuaHelper.SetImageAlphaTransition(%s, 0.5, 0.5, 0.3, 0.1)",
      "LuaHelper.BoxBlur(%s)",
      "LuaHelper.BgTranslucent(%s)",
      "LuaHelper.FollowTarget(%s, go)",
      "LuaHelper.ResetTypeWriterEffect(%s)",
      "LuaHelper.SetTypeWriterEffectOnFinish(%s, function() end)",
      "LuaHelper.SetSequenceAnimation(%s, 'idle')",
      "LuaHelper.SetSequenceAnimation(%s, 'idle', 0)",
      "LuaHelper.SetAnimationTrans(%s, 'attack', 'idle')",
      "LuaHelper.HideEffect(%s)",
      "LuaHelper.StartModelAnimation(%s)",
      "LuaHelper.ReplayDissolveComp(%s, 0, 1, 2)",
  };
  // Opened before the loop, so the final check covers every call.
  engine::ScopedLogCapture log;
  for (const char* pattern : calls) {
    for (const char* target : {"nil", "go"}) {
      std::string code = pattern;
      // Only the first %s is replaced, which is the object argument: the FollowTarget pattern
      // becomes FollowTarget(nil, go) and then FollowTarget(go, go).
      code.replace(code.find("%s"), 2, target);
      EXPECT_EQ(ErrorOf(state(), code), "") << code;
    }
  }
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error).front();
}

TEST_F(ScriptControlsTest, FunctionsWithoutAnObjectCheckRaiseNamingWhatIsMissing) {
  // The two kinds of failure read differently: a nil object is reported as such, while a missing
  // component is reported with the object's name, Widget.
  const std::pair<const char*, const char*> cases[] = {
      {"LuaHelper.SetLayoutElementHeight(nil, 5)", "LuaHelper.SetLayoutElementHeight: the object is nil"},
      {"LuaHelper.SetLayoutElementHeight(go, 5)", "LuaHelper.SetLayoutElementHeight: Widget has no LayoutElement"},
      {"LuaHelper.SetLightProbeContainerInfo(nil, 'house', {x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 1}, 90)",
       "LuaHelper.SetLightProbeContainerInfo: the object is nil"},
      {"LuaHelper.SetCM2DFollowTarget(nil, go)", "LuaHelper.SetCM2DFollowTarget: the object is nil"},
      {"LuaHelper.PlayFlashColorComponent(nil, 0.3)", "LuaHelper.PlayFlashColorComponent: the object is nil"},
      {"LuaHelper.SetCM2DFollowTarget(go, go)", "LuaHelper.SetCM2DFollowTarget: Widget has no VirtualCamera"},
  };
  for (const auto& [code, text] : cases) {
    const std::string error = ErrorOf(state(), code);
    // Searches for the text instead of comparing the whole, since a Lua error may carry its
    // position in front.
    EXPECT_NE(error.find(text), std::string::npos) << code << ": " << error;
  }
}

TEST_F(ScriptControlsTest, EffectsAddWhatTheyNeedAndTieTheirFunctions) {
  Run("LuaHelper.SetTypeWriterEffectOnFinish(go, function() end)"
      " LuaHelper.DisableGameObjectDelay(go, 2.5, true)"
      " LuaHelper.PlaySpriteAnimation(go, 'coin_{0}.png', 1, 8, 8, false, 1, 1, 0.1)");
  // go had no components of its own, so the handler was added while the finish function was being
  // set.
  EXPECT_NE(go->GetComponent<LuaFunctionHandler>(), nullptr);
  ASSERT_NE(go->GetComponent<GameObjectDelayDisable>(), nullptr);
  // 2.5 has an exact float form, so comparing for equality is sound.
  EXPECT_EQ(go->GetComponent<GameObjectDelayDisable>()->delay, 2.5f);
  EXPECT_NE(go->GetComponent<SpriteAnimation>(), nullptr);

  engine::GameObject* cam = engine::GameObject::Create("VCam");
  auto* vcam = cam->AddComponent<engine::VirtualCamera>();
  Run("LuaHelper.SetCM2DFollowTarget(Engine.GameObject.Find('VCam'), go)");
  // The camera follows the transform, although the script passed the object.
  EXPECT_EQ(vcam->follow.get(), go->transform());
}

TEST_F(ScriptControlsTest, LayoutElementSizeKeepsSetsOrClearsEachAxis) {
  auto* element = go->AddComponent<engine::LayoutElement>();
  element->preferredWidth = 30;
  // -1 leaves an axis as it is: the width stays 30 while the height becomes 50.
  Run("LuaHelper.SetLayoutElementSize(go, -1, 50)");
  EXPECT_EQ(element->preferredWidth, 30);
  EXPECT_EQ(element->preferredHeight, 50);
  // -2 clears an axis, and a cleared axis reads back as -1 on the element. Passing -1 could not do
  // this, because it means keep.
  Run("LuaHelper.SetLayoutElementSize(go, -2, -2)");
  EXPECT_EQ(element->preferredWidth, -1);
  EXPECT_EQ(element->preferredHeight, -1);
  // Zero is a real size and is stored. The height is first set to 12.5 and then overwritten by the
  // single-axis call.
  Run("LuaHelper.SetLayoutElementSize(go, 0, 12.5) LuaHelper.SetLayoutElementHeight(go, 7)");
  EXPECT_EQ(element->preferredWidth, 0);
  EXPECT_EQ(element->preferredHeight, 7);
}

TEST_F(ScriptControlsTest, DynamicMaskRefusesEmptySizes) {
  auto* mask = go->AddComponent<DynamicMask>();
  engine::ScopedLogCapture log;
  // One zero side is enough for a refusal, even with a valid height. The refusal is a log line and
  // not a raised error, or Run would fail.
  Run("LuaHelper.SetDynamicMask(go, 1, 2, 0, 40.5)");
  // Comparing the whole list also proves that nothing else was logged as an error.
  ASSERT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{"wrong parameter 0 40.5"});
  Run("LuaHelper.SetDynamicMask(go, 1, 2, 30, 40)");
  EXPECT_EQ(mask->size.x, 30);
  EXPECT_EQ(mask->size.y, 40);
  EXPECT_EQ(mask->center.x, 1);
  EXPECT_EQ(mask->center.y, 2);
}

TEST_F(ScriptControlsTest, ButtonsHandTheirFunctionsToDButtonsAndLongPressTriggers) {
  auto* dbutton = go->AddComponent<DButton>();
  Run("GantryWrap.SetButtonClickHandle(go, function() calls[#calls + 1] = 'd' end)");
  // The function is held by the button itself, which is what the disposal check further down
  // relies on.
  EXPECT_TRUE(dbutton->onClickFunc.alive());
  // Past the button's debounce interval from start-up, in real time.
  static_cast<engine::ManualClock&>(m_player->clock()).Advance(0.2);
  // Lets the player run a frame with the advanced clock before the click.
  Step();
  dbutton->CallLuaFunction();
  EXPECT_EQ(Calls(), "d");
  // The third argument ends up as the button's silentDuration.
  Run("GantryWrap.SetButtonInteractable(go, false, 2)");
  EXPECT_FALSE(dbutton->interactable());
  EXPECT_EQ(dbutton->silentDuration, 2);
  // Disposing the object's functions lets go of the DButton's too.
  Run("LuaHelper.DisposeLuaFunction(go)");
  EXPECT_FALSE(dbutton->onClickFunc.alive());

  engine::GameObject* hold = engine::GameObject::Create("Hold");
  auto* trigger = hold->AddComponent<LongPressOrClickEventTrigger>();
  // The long-press function comes first and the click function second; invoking the handler by
  // hand runs the second only.
  Run("hold = Engine.GameObject.Find('Hold')"
      " GantryWrap.SetButtonLongPressHandle(hold, function() calls[#calls + 1] = 'long' end,"
      " function() calls[#calls + 1] = 'click' end)"
      " GantryWrap.InvokeLongPreessClickHandle(hold)");
  // The d is left over from the first half of the test, because calls is not emptied in between.
  EXPECT_EQ(Calls(), "d,click");
  // Still alive after being called, so this is not a one-shot callback.
  EXPECT_TRUE(trigger->OnClickFunc().alive());
}

TEST_F(ScriptControlsTest, InputFieldsCallWithTheirCurrentText) {
  auto* field = go->AddComponent<engine::InputField>();
  // Registers two functions for each event to show the difference: end-edit functions add up,
  // while a new value-changed function replaces the one before. The limit is set before the text,
  // so 'abcdef' is stored as 'abc'. The nil text at the end neither clears the field nor reports a
  // change.
  Run("GantryWrap.SetInputFieldOnEditCB(go, function(t) calls[#calls + 1] = 'e1:' .. t end)"
      " GantryWrap.SetInputFieldOnEditCB(go, function(t) calls[#calls + 1] = 'e2:' .. t end)"
      " GantryWrap.SetInputFieldOnValChgCB(go, function(t) calls[#calls + 1] = 'v1:' .. t end)"
      " GantryWrap.SetInputFieldOnValChgCB(go, function(t) calls[#calls + 1] = 'v2:' .. t end)"
      " GantryWrap.SetInputFieldCharLimit(go, 3)"
      " GantryWrap.SetInputFieldText(go, 'abcdef')"
      " GantryWrap.SetInputFieldText(go, nil)");
  EXPECT_EQ(field->characterLimit(), 3);
  EXPECT_EQ(Eval<std::string>("GantryWrap.GetInputFieldText(go)"), "abc");
  field->onEndEdit().Invoke(field->text());
  // v1 is absent because v2 replaced it, and v2 appears once because the nil text triggered
  // nothing. e1 and e2 both run, in the order they were added.
  EXPECT_EQ(Calls(), "v2:abc,e1:abc,e2:abc");
}

TEST_F(ScriptControlsTest, EventTriggersAddEntriesAndClearThem) {
  auto* trigger = go->AddComponent<engine::EventTrigger>();
  // select('#', ...) counts the arguments, so the entry click0 below proves that the function is
  // called with none.
  Run("GantryWrap.SetEventTrigger(go, 4, function(...) calls[#calls + 1] = 'click' .. select('#', ...) end)"
      " GantryWrap.SetEventTrigger(go, 2, function() calls[#calls + 1] = 'down' end)");
  ASSERT_EQ(trigger->triggers().size(), 2u);
  engine::PointerEventData e;
  trigger->OnPointerDown(e);
  trigger->OnPointerClick(e);
  // The order follows the pointer calls and not the registration, where the click entry came
  // first.
  EXPECT_EQ(Calls(), "down,click0");
  // A type number outside the known ones raises an error that names it, instead of adding a dead
  // entry.
  EXPECT_NE(ErrorOf(state(), "GantryWrap.SetEventTrigger(go, 17, function() end)").find("no trigger type 17"),
            std::string::npos);
  Run("GantryWrap.ClearEventTrigger(go)");
  EXPECT_TRUE(trigger->triggers().empty());
}

TEST_F(ScriptControlsTest, CanvasOrderAddsARaycasterOnlyWhenAsked) {
  Run("GantryWrap.SetCanvasOrder(go, 5, false)");
  EXPECT_EQ(go->GetComponent<engine::GraphicRaycaster>(), nullptr);
  // Asks twice to show that an existing raycaster is reused, not doubled, and that the last order,
  // 7, wins.
  Run("GantryWrap.SetCanvasOrder(go, 6, true) GantryWrap.SetCanvasOrder(go, 7, true)");
  EXPECT_EQ(go->GetComponents<engine::GraphicRaycaster>().size(), 1u);
  // The canvas was not on the object before, so the function must have added it.
  EXPECT_EQ(go->GetComponent<engine::Canvas>()->sortingOrder(), 7);
}

TEST_F(ScriptControlsTest, SequenceAnimationTakesItsTwoFormsByArgumentCount) {
  auto* anim = go->AddComponent<SeqAnimator>();
  Run("LuaHelper.SetAnimationTrans(go, 'attack', 'idle')");
  ASSERT_TRUE(anim->dictTrans.contains("attack"));
  EXPECT_EQ(anim->dictTrans["attack"].stateName, "idle");
  // The script named no style; Loop is what this call form sets.
  EXPECT_EQ(anim->dictTrans["attack"].style, SeqAnimStyle::Loop);
  // The object alone matches neither argument count and raises, even though the component is
  // present.
  EXPECT_NE(ErrorOf(state(), "LuaHelper.SetSequenceAnimation(go)"), "");
}

TEST_F(ScriptControlsTest, RaycastCallsTheFirstHitOnceAndReleasesOnAMiss) {
  std::vector<engine::GameObject*> roots;
  ASSERT_EQ(engine::SceneData::Instantiate(R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
                                         {"type": "Image"}]}]}]})",
                                           nullptr, roots),
            "");
  Step();
  // Counted after the scene and its first frame are set up, so later differences come from the
  // raycasts alone.
  const int baseline = RegistryFunctions();
  // Kept global because the raising callback below uses the same point again.
  Run("centre = {x = Engine.Screen.width / 2, y = Engine.Screen.height / 2}");
  Run("LuaHelper.Raycast(centre,"
      " function(hit) calls[#calls + 1] = hit.name end)"
      " LuaHelper.Raycast({x = 2, y = 2}, function(hit) calls[#calls + 1] = 'miss' end)");
  // The first ray meets the panel in the middle of the screen. The second, near the corner at (2,
  // 2), hits nothing, so its function never runs.
  EXPECT_EQ(Calls(), "Panel");
  // A full collection first, so that garbage not yet collected doesn't blur the count. The missed
  // callback must be released as well as the called one.
  lua_gc(state().lua(), LUA_GCCOLLECT, 0);
  EXPECT_EQ(RegistryFunctions(), baseline);
  // A callback that raises: the error goes to the log and the reference still goes.
  engine::ScopedLogCapture log;
  Run("LuaHelper.Raycast(centre, function() error('boom') end)");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
  EXPECT_EQ(RegistryFunctions(), baseline);
}

TEST_F(ScriptControlsTest, TransitionFailuresReachTheLogInFull) {
  engine::ScopedLogCapture log;
  // Nothing here may raise, and the three calls together may log one error line only. Ending or
  // updating without a running transition must therefore be harmless.
  Run("LuaHelper.Transition(nil, nil, 1, true, 0.5, function() end) LuaHelper.TransitionManualEnd()"
      " LuaHelper.TransitionUpdate()");
  const auto lines = log.Lines(engine::LogLevel::Error);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("Exception: "), std::string::npos) << lines[0];
}

TEST_F(ScriptControlsTest, TransitionUpdateStepsATenthOfASecondWhateverTheFrame) {
  engine::GameObject* root = engine::GameObject::Create("Canvas");
  root->AddComponent<engine::Canvas>();
  engine::GameObject::Create("Panel", root->transform())->AddComponent<engine::RectTransform>();
  static_cast<engine::ManualClock&>(m_player->clock()).Advance(1);
  Step();
  // The duration is 0.25 and the clock doesn't move between updates. Two steps of 0.1 reach 0.2,
  // so the end function hasn't run yet; the third reaches 0.3 and runs it.
  Run("ended = 0 canvas = Engine.GameObject.Find('Canvas'):GetComponent('Canvas')"
      " panel = Engine.GameObject.Find('Canvas/Panel'):GetComponent('RectTransform')"
      " LuaHelper.Transition(canvas, panel, 244, true, 0.25, function() ended = ended + 1 end)"
      " LuaHelper.TransitionUpdate() LuaHelper.TransitionUpdate()");
  EXPECT_EQ(Eval<int>("ended"), 0);
  Run("LuaHelper.TransitionUpdate()");
  EXPECT_EQ(Eval<int>("ended"), 1);
  // Ending by hand after the transition has finished must not call the end function again.
  Run("LuaHelper.TransitionManualEnd()");
  EXPECT_EQ(Eval<int>("ended"), 1);
}

TEST_F(ScriptControlsTest, CopyAndThePointerState) {
  Run("LuaHelper.Copy('invite code 42')");
  EXPECT_EQ(engine::Clipboard::text(), "invite code 42");

  EXPECT_FALSE(Eval<bool>("Engine.Input.GetMouseButton(0)"));
  // A pushed pointer event becomes visible to scripts with the next Step, so each push is followed
  // by one.
  engine::PointerInput::Push({engine::PointerAction::Down, {120, 80}});
  Step();
  // In the frame of the press, both the held state and the pressed-now state are true. The pointer
  // also counts as one touch, and button 1 stays unaffected.
  EXPECT_TRUE(Eval<bool>("Engine.Input.GetMouseButton(0) and Engine.Input.GetMouseButtonDown(0) and"
                         " not Engine.Input.GetMouseButton(1) and Engine.Input.touchCount == 1"));
  EXPECT_TRUE(Eval<bool>("Engine.Input.mousePosition.x == 120 and Engine.Input.mousePosition.y == 80"));
  engine::PointerInput::Push({engine::PointerAction::Up, {120, 80}});
  Step();
  // In the frame of the release, the released-now state is true and the held state is already
  // false.
  EXPECT_TRUE(Eval<bool>("Engine.Input.GetMouseButtonUp(0) and not Engine.Input.GetMouseButton(0)"));
}

}  // namespace
