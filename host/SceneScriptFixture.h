// The client's script state over the registered component types, with objects placed from
// scene data: for tests that drive scene components through the bound classes.
//
//   class MarkerScriptTest : public SceneScriptFixture {};
//   TEST_F(MarkerScriptTest, X) {
//     Load(R"({"objects": [{"name": "A", "components": [{"type": "BezierCurve"}]}]})");
//     Run("curve = Engine.GameObject.Find('A'):GetComponent('BezierCurve')");
//   }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/render/RenderPipeline.h"
#include "host/RegisterComponents.h"
#include "host/ScriptHostFixture.h"
#include "scripting/LuaStateMgr.h"

class SceneScriptFixture : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    host::RegisterComponents();
    engine::RenderPipeline::RegisterComponentTypes();
    LuaStateMgr::Instance().Init();
  }
  void Load(const char* json) {
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Instantiate(json, nullptr, roots), "");
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
};
