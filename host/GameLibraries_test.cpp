// The game and widget script libraries on a booted client with a real asset layer:
// templates, atlases, batches of copies and next-frame calls, and the one-shot references.
#include <gtest/gtest.h>

#include <string>

#include "delivery/AssetLayerTesting.h"
#include "delivery/AssetsManager.h"
#include "delivery/SceneVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/lua/LuaTesting.h"
#include "host/BundledHostFixture.h"

namespace {

using engine::lua::testing::ErrorOf;

// Calls LuaHelper and GantryWrap from script on a booted client and checks the outcome frame by
// frame. Callbacks arrive in later frames, so a test makes its requests with Run, advances with
// Step and then reads the global table calls, which note fills. Comparing RegistryFunctions before
// and after shows whether the references to one-shot callbacks were given back.
class GameLibrariesTest : public BundledHostFixture {
 protected:
  void SetUp() override {
    BundledHostFixture::SetUp();
    // Both files must exist before the scene loads, since the boot reads them in this order. The
    // GameApp functions are empty, so calls holds only what the tests cause.
    WritePackaged("Lua/Definition.lua", "calls = {}");
    WritePackaged("Lua/Booter.lua", "GameApp = {} function GameApp.Start() end function GameApp.Update() end "
                 "function GameApp.OnApplicationPause() end");
    AddScene("SceneLogin", BootSceneJson());
    ASSERT_TRUE(engine::SceneManager::LoadScene("SceneLogin"));
    Step();
    engine::GameObject::Create("Parent");
    // Runs after the boot step, which creates the state and the calls table, and after Parent
    // exists for Find to return.
    Run("parent = Engine.GameObject.Find('Parent')"
        "function note(x) calls[#calls + 1] = x == nil and 'nil' or tostring(x) end");
  }
  void Run(const std::string& code) { ASSERT_EQ(ErrorOf(state(), code), "") << code; }
  std::string Calls() { return Eval<std::string>("table.concat(calls, ',')"); }
  // The calls in sorted order, for requests that may complete in either order.
  std::string SortedCalls() {
    // unpack makes a copy to sort, so calls itself keeps the order of arrival.
    return Eval<std::string>("(function() local t = {unpack(calls)} table.sort(t) return table.concat(t, ',') end)()");
  }

};

TEST_F(GameLibrariesTest, LoadPrefabTakesItsFormByArgumentCount) {
  const int base = RegistryFunctions();
  // With three arguments the copy goes under parent and notes "Parent"; with two it has no parent
  // and notes "true".
  Run("LuaHelper.LoadPrefab('Panel', parent, function(go) note(go.transform.parent.name) end)"
      "LuaHelper.LoadPrefab('Button', function(go) note(go.transform.parent == nil) end)");
  const std::string error = ErrorOf(state(), "LuaHelper.LoadPrefab('Panel')");
  EXPECT_NE(error.find("invalid arguments to method: LuaHelper.LoadPrefab"), std::string::npos) << error;
  // A comma in the list means two entries, so the loop ends when both callbacks have run, or after
  // 20 frames.
  for (int i = 0; i < 20 && Calls().find(',') == std::string::npos; ++i) Step();
  EXPECT_EQ(SortedCalls(), "Parent,true");
  Step();
  EXPECT_EQ(RegistryFunctions(), base);
}

TEST_F(GameLibrariesTest, OneShotReferencesAreReleasedHoweverTheRequestEnds) {
  const int base = RegistryFunctions();
  {
    engine::ScopedLogCapture log;
    // Unlisted templates end uncalled; a raising callback still lets its reference go.
    Run("for i = 1, 100000 do LuaHelper.LoadPrefab('Nope', function() note('never') end) end "
        "LuaHelper.LoadPrefab('Button', function() error('callback failed') end)");
    // The failing callback adds nothing to calls, so the loop waits for its log line instead.
    for (int i = 0; i < 20 && !log.Contains(engine::LogLevel::Error, "callback failed"); ++i) Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "callback failed"));
  }
  Step();
  EXPECT_EQ(Calls(), "");
  // After 100001 requests the count must be back exactly at base, so a single kept reference fails
  // the test.
  EXPECT_EQ(RegistryFunctions(), base);
}

TEST_F(GameLibrariesTest, AtlasLoadsCallBackOnceWhateverHappens) {
  engine::ScopedLogCapture log;
  // "glow" is listed but is no atlas: the load fails, then calls back; "Nope" is unlisted.
  Run("LuaHelper.LoadAtlas('glow', function(...) note(select('#', ...)) end)"
      "LuaHelper.LoadAtlas('Nope', function(...) note('late' .. select('#', ...)) end)");
  // Neither callback runs inside the request, not even for the unlisted name, whose error is
  // already logged.
  EXPECT_EQ(Calls(), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid path Nope"));
  for (int i = 0; i < 20; ++i) Step();
  // Each callback ran once and without arguments. The 20 frames have no early exit, which gives a
  // second call time to show up.
  EXPECT_EQ(SortedCalls(), "0,late0");
  Run("LuaHelper.LoadAtlasByImgName('stray.png', function() note('x') end)");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stray.png not in atlas"));
  Step(3);
  EXPECT_EQ(Calls().find('x'), std::string::npos);
}

TEST_F(GameLibrariesTest, CallAsyncNextFramesCallsOncePerFrameUntilASceneSwitch) {
  Run("GantryWrap.CallAsyncNextFrames(function(i) note('a' .. i) end, 3)"
      "GantryWrap.CallAsyncNextFrames(function(i) note('z') end, 0)");
  EXPECT_EQ(Calls(), "");
  Step();
  EXPECT_EQ(Calls(), "a0");
  Step(3);
  // Three more frames bring only two calls, as the count of 3 covers indices 0 to 2. The request
  // with count 0 never notes z.
  EXPECT_EQ(Calls(), "a0,a1,a2");
  Run("calls = {} GantryWrap.CallAsyncNextFrames(function(i) note('b' .. i) end, 3)");
  Step();
  // The change of scene version ends the run, so b1 and b2 do not come although three frames
  // follow.
  SceneVersion::Update();
  Step(3);
  EXPECT_EQ(Calls(), "b0");
}

TEST_F(GameLibrariesTest, BatchCloneNamesCopiesByPrefixAndIndex) {
  engine::GameObject* source = engine::GameObject::Create("Source");
  engine::GameObject::Create("Leaf", source->transform());
  Run("LuaHelper.BatchCloneGameObject(Engine.GameObject.Find('Source'), parent, 3, 'P', 5)");
  engine::Transform* p = engine::GameObject::Find("Parent")->transform();
  ASSERT_EQ(p->childCount(), 3);
  // Names are the prefix plus an index that starts at 5, so three copies become P5, P6 and P7.
  EXPECT_EQ(p->GetChild(0)->gameObject()->name(), "P5");
  EXPECT_EQ(p->GetChild(2)->gameObject()->name(), "P7");
  EXPECT_EQ(p->GetChild(1)->childCount(), 1);
  engine::ScopedLogCapture log;
  Run("LuaHelper.BatchCloneGameObject(nil, parent, 3, 'P', 5)");
  // A nil source is logged once by the host, while Run shows that the script itself sees no error.
  ASSERT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Lines(engine::LogLevel::Error)[0].rfind("Exception: ", 0), 0u);
}

}  // namespace
