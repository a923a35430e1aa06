// The battle presentation from the scripts' side: curves and walkers made in scene data and
// driven through the bound classes.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/camerarig/TargetGroup.h"
#include "engine/camerarig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/lua/LuaTesting.h"
#include "host/SceneScriptFixture.h"
#include "scripting/LuaStateMgr.h"

namespace {

// Builds small scenes from JSON, runs Lua against the bound classes, and checks the outcome
// through Eval or on the C++ components. Names a script leaves global stay in the Lua state
// between Run and Eval, so what a later check needs is not declared local. Time moves only where a
// test calls Frame.
class BattlePresentationScriptTest : public SceneScriptFixture {
 protected:
  void Frame(double seconds) {
    // The cast is unchecked, so the player must have been set up with a ManualClock. The clock
    // moves first, so the step already sees the new time.
    static_cast<engine::ManualClock&>(m_player->clock()).Advance(seconds);
    m_player->Step(static_cast<float>(seconds));
  }
};

TEST_F(BattlePresentationScriptTest, ScriptsWalkACurveFromSceneData) {
  Load(R"({"objects": [{"name": "Arrow", "components": [
    {"type": "BezierCurve", "fields": {"points": [[0,0,0],[0,0,2],[0,0,4],[0,0,6]]}},
    {"type": "BezierWalker", "fields": {"duration": 0.5, "walkMode": 0}}]}]})");
  Run(R"lua(
    local go = Engine.GameObject.Find('Arrow')
    curve = go:GetComponent('BezierCurve')
    walker = go:GetComponent('BezierWalker')
    done = {}
    walker.onBezierWalkerFini = BezierWalker.OnBezierWalkerFini(function(self, g) done[#done + 1] = g.name end, {})
    mid = curve:GetPoint(0.5)
  )lua");
  // The z values 0, 2, 4, 6 give (0 + 3*2 + 3*4 + 6) / 8 = 3 halfway along a cubic curve. The
  // velocity at its start is 3 * (2 - 0) = 6.
  EXPECT_FLOAT_EQ(Eval<float>("mid.z"), 3);
  EXPECT_FLOAT_EQ(Eval<float>("curve:GetVelocity(0).z"), 6);
  EXPECT_EQ(Eval<int>("#curve.points"), 4);
  // Four frames make 0.8 seconds, past the duration of 0.5. The single name in the result shows
  // that the frames after the end do not call the finish function again.
  for (int i = 0; i < 4; ++i) Frame(0.2);
  EXPECT_EQ(Eval<std::string>("table.concat(done, ',')"), "Arrow");
  EXPECT_FALSE(Eval<bool>("walker.enabled"));
  // The walker switched itself off at its end; ResetToBegining has to switch it on again.
  Run("walker.walkMode = 1; walker.duration = 2; walker:ResetToBegining(); curve:Reset()");
  EXPECT_TRUE(Eval<bool>("walker.enabled"));
  EXPECT_EQ(Eval<int>("walker.walkMode"), 1);
  EXPECT_TRUE(Eval<bool>("walker == Engine.GameObject.Find('Arrow'):GetComponent('BezierWalker')"));
  // At 1 a cubic curve is at its last control point, so Reset has replaced the scene's points,
  // which all had x = 0.
  EXPECT_FLOAT_EQ(Eval<float>("curve:GetPoint(1).x"), 4);
}

TEST_F(BattlePresentationScriptTest, ScriptsRecolourParticlesThroughEffectHelper) {
  Load(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem"}],
    "children": [{"name": "Spark", "components": [{"type": "ParticleSystem"}]}]}]})");
  engine::ScopedLogCapture capture;
  Run(R"lua(
    fx = Engine.GameObject.Find('Fx')
    EffectHelper.SetParticleSystemColor(fx, Color(0, 1, 0, 1))
    EffectHelper.SetParticleSystemColor(nil, Color(0, 1, 0, 1))
    same = EffectHelper.__eq(fx, Engine.GameObject.Find('Fx'))
  )lua");
  // Only the parent was passed to the helper, so this checks that the colour reaches child systems
  // as well.
  auto* spark = engine::GameObject::Find("Fx/Spark")->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(spark->startColor, engine::Color(0, 1, 0, 1));
  // The nil call logs an error instead of raising one; otherwise the script would stop before it
  // sets same.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "gameObject is null"));
  EXPECT_TRUE(Eval<bool>("same"));
}

TEST_F(BattlePresentationScriptTest, ScriptsSteerTheVirtualCamera) {
  Load(R"({"objects": [{"name": "VCam", "components": [
      {"type": "VirtualCamera", "fields": {"priority": 10, "hasFramingBody": true}}, {"type": "TargetGroup"}]},
    {"name": "Hero"}, {"name": "Foe"}]})");
  Run(R"lua(
    local cm = Engine.GameObject.Find('VCam')
    DolvaneCameraHelper.SetCameraPriority(cm, 5)
    DolvaneCameraHelper.SetCameraPriority(cm, 5)
    DolvaneCameraHelper.SetCMFollowTarget(cm, Engine.GameObject.Find('Hero'))
    DolvaneCameraHelper.SetCMFollowDistance(cm, 6)
    DolvaneCameraHelper.SetCMFollowScreenY(nil, 0.3)
    DolvaneCameraHelper.SetCMFollowTwoTarget(cm, Engine.GameObject.Find('Hero'), Engine.GameObject.Find('Foe'))
  )lua");
  auto* v = engine::GameObject::Find("VCam")->GetComponent<engine::VirtualCamera>();
  // SetCameraPriority adds to the priority: 10 from the scene plus 5 twice gives 20.
  EXPECT_EQ(v->priority, 20);
  EXPECT_EQ(v->followDistance, 6);
  // The two-target call fills the TargetGroup and leaves the follow target set earlier as it was.
  EXPECT_EQ(v->follow.get(), engine::GameObject::Find("Hero")->transform());
  EXPECT_EQ(engine::GameObject::Find("VCam")->GetComponent<engine::TargetGroup>()->m_Targets.size(), 2u);
  // An object without the component raises a script error that names both the function and the
  // component it wanted.
  const std::string error =
      engine::lua::testing::ErrorOf(state(), "DolvaneCameraHelper.SetCameraPriority(Engine.GameObject.Find('Hero'), 1)");
  EXPECT_NE(error.find("SetCameraPriority"), std::string::npos) << error;
  EXPECT_NE(error.find("VirtualCamera"), std::string::npos) << error;
  EXPECT_NE(engine::lua::testing::ErrorOf(state(), "DolvaneCameraHelper.SetCMFollowTarget(nil, nil)").find("SetCMFollowTarget"),
            std::string::npos);
}

}  // namespace
