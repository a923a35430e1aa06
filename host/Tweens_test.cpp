// Tweens from the scripts' side: scene objects' tweens driven through the bindings, finish
// callbacks and their failures, the helper library, and paths with legs in a script list.
#include <gtest/gtest.h>

#include "engine/core/SceneData.h"
#include "engine/core/Transform.h"
#include "engine/lua/LuaTesting.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenPath.h"
#include "ui/TweenScale.h"

namespace {

using engine::lua::testing::ErrorOf;

// Plays tweens on a small JSON scene through their Lua bindings and checks end values, finish
// callbacks and errors. The scene starts with its tweens disabled, so nothing moves until a test
// plays one. Fader's finish event is wired by id to Echo's Toggle, which lets one tween's end be
// seen on another object. SetUp leaves the three tweens in the Lua globals fader, echo and path,
// and the tests start them from Lua or C++ and use Step to let timed ones run out.
constexpr const char* kScene = R"({"objects": [
  {"name": "Fader", "id": 1, "components": [
    {"type": "Image"},
    {"type": "Pelkar.UI.TweenAlpha", "enabled": false,
     "fields": {"from": 1, "to": 0, "duration": 0.1,
                "onFinished": [{"target": {"ref": 2}, "method": "Toggle"}]}}]},
  {"name": "Echo", "id": 2, "components": [
    {"type": "Pelkar.UI.TweenScale", "enabled": false, "fields": {"from": [1, 1, 1], "to": [2, 2, 2]}}]},
  {"name": "Walker", "components": [{"type": "Pelkar.UI.TweenPath", "enabled": false}]}
]})";

// Rebuilds the scene and the Lua state for each test, so callbacks and durations set in one do not
// reach the next.
class TweensTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    engine::UiComponentTypes::RegisterAll();
    LuaStateMgr::Instance().Init();
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Instantiate(kScene, nullptr, roots), "");
    Run(R"lua(
      fader = Engine.GameObject.Find('Fader'):GetComponent('Pelkar.UI.TweenAlpha')
      echo = Engine.GameObject.Find('Echo'):GetComponent('Pelkar.UI.TweenScale')
      path = Engine.GameObject.Find('Walker'):GetComponent('Pelkar.UI.TweenPath')
    )lua");
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
  engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
};

TEST_F(TweensTest, ScriptsPlayASceneTweenAndHearEachFinishOnce) {
  // Two separate finish hooks are set, the callback and the onFinish delegate, and each keeps its
  // own count so that a lost or doubled call shows up.
  Run(R"lua(
    calls, delegates = 0, 0
    fader:SetOnFinishedCallback(function() calls = calls + 1 end)
    fader.onFinish = Pelkar.UI.Tweener.OnFinish(function() delegates = delegates + 1 end)
    fader.method = Pelkar.UI.Tweener.Method and 0 or 1
    fader:PlayForward()
  )lua");
  // Twelve steps have to outlast the fade's duration of 0.1.
  Step(12);
  EXPECT_TRUE(Eval<bool>("calls == 1 and delegates == 1 and not fader.enabled"));
  EXPECT_FLOAT_EQ(Find("Fader")->GetComponent<engine::Image>()->color().a, 0);
  // The scene-data listener toggled the other tween, once.
  EXPECT_TRUE(Find("Echo")->GetComponent<Pelkar::UI::TweenScale>()->enabled());
  // Direction 1 means a single Toggle arrived; a second one would have turned Echo back.
  EXPECT_EQ(Eval<int>("echo.direction"), 1);

  Run("fader:PlayReverse()");
  Step(12);
  // Both hooks stay registered after the first finish, and a finish in reverse counts too, at
  // factor 0.
  EXPECT_TRUE(Eval<bool>("calls == 2 and delegates == 2 and fader.tweenFactor == 0"));
  Run("fader:Toggle()");
  Step(12);
  // Toggle from the start runs forward again, hence factor 1 and direction 1.
  EXPECT_TRUE(Eval<bool>("calls == 3 and fader.tweenFactor == 1 and fader.direction == 1"));
  EXPECT_NE(ErrorOf(state(), "fader.amountPerDelta = 3").find("variable 'amountPerDelta' is read-only"),
            std::string::npos);
}

TEST_F(TweensTest, ACallbackErrorReachesTheCallerAndTheGuardIsClearedAfter) {
  // With duration 0 the tween finishes inside PlayForward, so the callback's error comes up
  // through that call into pcall. seen is set before the error and so records what current was
  // during the callback.
  Run(R"lua(
    fader:SetOnFinishedCallback(function()
      seen = Pelkar.UI.Tweener.current == fader
      error('boom')
    end)
    fader.duration = 0
    ok, err = pcall(function() fader:PlayForward() end)
  )lua");
  EXPECT_TRUE(Eval<bool>("not ok and seen and string.find(err, 'boom') ~= nil"));
  // The error must not leave the finished tween as current or keep it enabled.
  EXPECT_TRUE(Eval<bool>("Binding.IsNull(Pelkar.UI.Tweener.current) and not fader.enabled"));
}

TEST_F(TweensTest, ACallbackOfAnEarlierBootIsSkipped) {
  // This callback would raise if it were ever called, so a quiet finish proves that it was
  // skipped.
  Run("fader:SetOnFinishedCallback(function() error('old state') end)");
  LuaStateMgr::Instance().Init();
  // Fetched from C++, since the script global fader belonged to the state before the second Init.
  auto* fader = Find("Fader")->GetComponent<Pelkar::UI::TweenAlpha>();
  fader->duration = 0;
  EXPECT_NO_THROW(fader->PlayForward());
  EXPECT_FALSE(fader->enabled());
}

TEST_F(TweensTest, TheHelperLibraryDoesNothingWithoutItsObject) {
  // Echo carries only a scale tween. The nil object and the requests for a slider and a position
  // tween must therefore pass without effect on the scale run started first.
  Run(R"lua(
    local go = Engine.GameObject.Find('Echo')
    TweenHelper.PlayTweenScaleComponent(go, 0, 3, 0.05)
    TweenHelper.ReplayTweenComponent(nil)
    TweenHelper.FilterTweenSliderComp(go, 1)
    TweenHelper.SetUITweenPositionComponent(go, 0, 1, 0, 1, 1, 0)
  )lua");
  Step(6);
  EXPECT_FLOAT_EQ(Find("Echo")->transform()->localScale().x, 3);
}

TEST_F(TweensTest, PathsTakeTheirLegsFromAScriptList) {
  // The first leg's delay is changed after SetParagraphs, to show that the path works with the
  // same leg objects and not with a snapshot. Point 0 is left as it is.
  Run(R"lua(
    local List = System.Collections.Generic.List_Pelkar_UI_TweenPathParagraph
    legs = List.New()
    for i = 1, 2 do
      local leg = Pelkar.UI.TweenPathParagraph.New()
      leg.duration = i * 0.1
      legs:Add(leg)
    end
    path:SetParagraphs(legs)
    legs:get_Item(0).delay = 0.05
    path:SetPoint(1, 4, 0, 0)
    path:SetPoint(2, Vector3.New(4, 4, 0))
    path.onTweenPathFinish = Pelkar.UI.TweenPath.OnTweenPathFinish(function(go) finished = go.name end)
    path:ResetToBegining()
  )lua");
  EXPECT_TRUE(Eval<bool>("path.paragraphs == legs or rawequal(path.paragraphs, legs) or path.paragraphs:get_Item(0).delay > 0"));
  // Two legs need three points: the start and one end for each leg.
  EXPECT_EQ(Eval<int>("#path.wayPoints"), 3);
  // The legs take 0.05 + 0.1 + 0.2 = 0.35 in all, which forty steps have to outlast.
  Step(40);
  EXPECT_EQ(Eval<std::string>("finished"), "Walker");
  EXPECT_EQ(Find("Walker")->transform()->position(), (engine::Vector3{4, 4, 0}));

  // The comparison returns 1 when b lasts longer, so longer legs come first: 0.2, then 0.1.
  Run(R"lua(
    legs:Sort(function(a, b) return b.duration > a.duration and 1 or -1 end)
    first = legs:get_Item(0).duration
    ok, err = pcall(function() return legs:get_Item(2) end)
    found = legs:FindIndex(function(l) return l.delay > 0 end)
  )lua");
  EXPECT_NEAR(Eval<double>("first"), 0.2, 1e-6);
  // Valid indexes are 0 and 1, so get_Item(2) raises. The delayed leg was at 0 before the sort and
  // is now found at 1.
  EXPECT_TRUE(Eval<bool>("not ok and legs.Count == 2 and found == 1"));
}

}  // namespace
