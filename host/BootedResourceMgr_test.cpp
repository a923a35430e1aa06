// The resource front door on a booted client: templates, scenes and script batches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "delivery/AssetLayerTesting.h"
#include "delivery/AssetsManager.h"
#include "delivery/PrefabTag.h"
#include "delivery/ResourceMgr.h"
#include "delivery/SceneVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "host/BundledHostFixture.h"
#include "scripting/AsyncLoader.h"
#include "scripting/LuaStateMgr.h"

namespace {

using Names = std::vector<std::string>;

// -- Templates, scenes and script batches, on a booted script host ---------------------------

// Boots the real host on an install built by the bundle builder; the scripts record the
// scene events they get.
class FrontDoorTest : public BundledHostFixture {
 protected:
  // Writes the scripts and scenes before loading the login scene, because the boot reads them. The
  // base class goes first, as it prepares the install that the files are added to.
  void SetUp() override {
    BundledHostFixture::SetUp();
    // events must exist before the first scene event, since OnEvent appends to it.
    WritePackaged("Lua/Definition.lua", "events = {}");
    // Each event is kept as scene and name joined by a colon, for example SceneLogin:OnLeave, and
    // started counts the calls of Start.
    WritePackaged("Lua/Booter.lua", R"lua(
      GameApp = {started = 0}
      function GameApp.Start() GameApp.started = GameApp.started + 1 end
      GameScene = {}
      function GameScene.OnEvent(scene, what) events[#events + 1] = scene .. ":" .. what end
    )lua");
    AddScene("SceneLogin", BootSceneJson());
    AddScene("SceneBattle", R"({"objects": [{"name": "BattleRoot"}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("SceneLogin"));
    Step();
  }
  // Frames until cond holds (at most n).
  template <class F>
  void StepUntil(F cond, int n = 20) {
    // The condition is tested before each step, so one that already holds costs no frame. Running
    // out of frames is not reported here; callers check the condition again afterwards.
    for (int i = 0; i < n && !cond(); ++i) Step();
  }

};

TEST_F(FrontDoorTest, TheBootStartsTheScriptsFromTheRealAssetLayer) {
  EXPECT_EQ(Eval<int>("GameApp.started"), 1);
  EXPECT_NE(VizodivevidaVavev::Bundles::manifest(), nullptr);
}

TEST_F(FrontDoorTest, LoadPrefabInstantiatesTagsAndTiesAReferencePerInstance) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  std::vector<engine::GameObject*> made;
  ResourceMgr::LoadPrefab("Panel", canvas->transform(), [&](engine::GameObject* go) { made.push_back(go); });
  ResourceMgr::LoadPrefab("Panel", nullptr, [&](engine::GameObject* go) { made.push_back(go); });
  // Even a quick load must not call back from inside LoadPrefab, so nothing has been made before
  // the first frame.
  EXPECT_TRUE(made.empty());
  auto res = AssetsManager::GetResource("Panel");
  ASSERT_NE(res, nullptr);
  // Both requests share one resource, and each holds a reference while it waits.
  EXPECT_EQ(res->refCount(), 2);
  StepUntil([&] { return made.size() == 2; });
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->name(), "Panel");
  EXPECT_EQ(made[0]->transform()->parent(), canvas->transform());
  EXPECT_EQ(made[1]->transform()->parent(), nullptr);
  EXPECT_EQ(made[0]->GetComponent<PrefabTag>()->name, "Panel");
  EXPECT_EQ(made[0]->transform()->childCount(), 1);
  EXPECT_EQ(res->refCount(), 2);  // the requests' references gone, one per instance

  // Copies keep the tag, so the game library can tie them to the asset too.
  auto* copy = engine::Object::Instantiate(made[0]);
  ASSERT_NE(copy->GetComponent<PrefabTag>(), nullptr);
  EXPECT_EQ(copy->GetComponent<PrefabTag>()->name, "Panel");

  engine::Object::DestroyImmediate(made[0]);
  // The reference of a destroyed instance is given back by UpdateRequires. Of the two, the one for
  // made[1] is left; the copy has added none.
  res->UpdateRequires();
  EXPECT_EQ(res->refCount(), 1);
}

TEST_F(FrontDoorTest, ASceneSwitchDropsATemplateResultAndAnnouncesItself) {
  // Loads the template ahead of time and gives back that load's own reference, so before is the
  // count without any request.
  auto res = AssetsManager::Load("Button", engine::AssetType::GameObject);
  Step();
  res->Release();
  const int before = res->refCount();

  bool called = false;
  // Each callback holds a copy of probe, so its use count shows whether the callbacks still exist,
  // which the flags alone cannot tell.
  auto probe = std::make_shared<int>(0);
  ResourceMgr::LoadPrefab("Button", nullptr, [&called, probe](engine::GameObject*) { called = true; });
  bool loaded = false;
  const int32_t version = SceneVersion::CurrentVersion();
  ResourceMgr::LoadScene("SceneBattle", [&loaded, probe] { loaded = true; });
  // The version goes up and the old scene's OnLeave arrives within the LoadScene call, before any
  // frame runs.
  EXPECT_EQ(SceneVersion::CurrentVersion(), version + 1);
  EXPECT_EQ(Eval<std::string>("events[1]"), "SceneLogin:OnLeave");
  StepUntil([&] { return loaded; });
  EXPECT_TRUE(loaded);
  // The template was asked for under the old scene, so its result is dropped, and the next check
  // shows that its reference was returned.
  EXPECT_FALSE(called);
  EXPECT_EQ(res->refCount(), before);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "SceneBattle");
  // Both one-shot functions are gone: the dropped callback and the called one.
  EXPECT_EQ(probe.use_count(), 1);
}

TEST_F(FrontDoorTest, ADestroyedParentGivesARootInstance) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  engine::GameObject* made = nullptr;
  ResourceMgr::LoadPrefab("Button", parent->transform(), [&](engine::GameObject* go) { made = go; });
  // The parent goes while the request is still waiting. The instance must still be delivered, at
  // the root, without touching the dead transform.
  engine::Object::DestroyImmediate(parent);
  StepUntil([&] { return made != nullptr; });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), nullptr);
}

TEST_F(FrontDoorTest, UnlistedOrMissingTemplatesDropTheCallbackAndTheReference) {
  engine::ScopedLogCapture log;
  auto probe = std::make_shared<int>(0);
  ResourceMgr::LoadPrefab("Nope", nullptr, [probe](engine::GameObject*) { FAIL(); });
  // A name that is not listed fails inside the call, so the callback is already released without a
  // frame.
  EXPECT_EQ(probe.use_count(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid path Nope"));

  // Panel stays listed but its bundle file is gone, so this request fails later, during the load.
  std::filesystem::remove(m_root / "StreamingAssets" / "AssetBundle" / "ui");
  ResourceMgr::LoadPrefab("Panel", nullptr, [probe](engine::GameObject*) { FAIL(); });
  auto res = AssetsManager::GetResource("Panel");
  // The callback must never run, so its release is the only sign that the request has ended.
  StepUntil([&] { return probe.use_count() == 1; });
  EXPECT_EQ(probe.use_count(), 1);
  EXPECT_EQ(res->refCount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template could be loaded for Panel"));
}

TEST_F(FrontDoorTest, BatchLoadRunsFilesAFewPerFrame) {
  // Each script appends its own letter to ran, which so records both which files ran and in what
  // order.
  for (const char* f : {"A", "B", "C"})
    WritePackaged(std::string("Lua/") + f + ".lua", std::string("ran = (ran or '') .. '") + f + "'");
  struct Case {
    int per_frame;
    // `ran` and whether the function was called: after the start, then after each frame.
    std::vector<std::pair<std::string, bool>> by_frame;
  };
  // With 2 per frame, A and B run at the start, and C and the finish call follow one frame later.
  // With 1 per frame, the finish call comes a frame after C, because a full share is followed by a
  // wait even when no file is left. 0 runs everything at once, and -1 behaves like 1.
  const Case cases[] = {
      {2, {{"AB", false}, {"ABC", true}}},
      {0, {{"ABC", true}}},
      {1, {{"A", false}, {"AB", false}, {"ABC", false}, {"ABC", true}}},
      {-1, {{"A", false}, {"AB", false}, {"ABC", false}, {"ABC", true}}},
  };
  for (const Case& c : cases) {
    // The cases share one Lua state, so the letters of the previous case are cleared first.
    LuaStateMgr::Instance().DoString("ran = ''");
    int finished = 0;
    AsyncLoader::Instance()->StartCoroutine(ResourceMgr::BatchLoadLuaAsync(
        {"ignored"}, 9, {"Lua/A.lua", "Lua/B.lua", "Lua/C.lua"}, c.per_frame, [&] { ++finished; }));
    for (size_t i = 0; i < c.by_frame.size(); ++i) {
      // The first check comes before any Step, so the first share of files must run inside
      // StartCoroutine.
      EXPECT_EQ(Eval<std::string>("ran"), c.by_frame[i].first) << c.per_frame << " frame " << i;
      EXPECT_EQ(finished, c.by_frame[i].second ? 1 : 0) << c.per_frame << " frame " << i;
      Step();
    }
    // The extra frame after the last row shows that the function is not called a second time.
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(FrontDoorTest, AScriptErrorEndsTheBatch) {
  WritePackaged("Lua/Bad.lua", "error('broken file')");
  WritePackaged("Lua/After.lua", "after = true");
  engine::ScopedLogCapture log;
  bool finished = false;
  AsyncLoader::Instance()->StartCoroutine(
      ResourceMgr::BatchLoadLuaAsync({}, 0, {"Lua/Bad.lua", "Lua/After.lua"}, 0, [&] { finished = true; }));
  // Two frames would be enough for the batch to end, so an unset finished means that the error
  // stopped it. Files after the failing one do not run either.
  Step(2);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(Eval<bool>("after == nil"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken file"));
}

TEST_F(FrontDoorTest, ScriptsSeeGameCacheHelperAndRBinReader) {
  LuaStateMgr::Instance().DoString("GameCacheHelper.SetPermanentCache({'Panel'}) GameCacheHelper.SetTempCache({'Button'})");
  // Scripts give short names, but the set holds full asset paths, and the permanent and temporary
  // names land in the same set.
  EXPECT_EQ(*VizodivevidaVavev::AssetsCache::protectedSet(),
            (VizodivevidaVavev::AssetsCache::ProtectedSet{"prefabs/Panel.prefab", "prefabs/Button.prefab"}));
  std::filesystem::create_directories(m_root / "persistent" / "patches" / "Data");
  // The length 2 is given because a string made from the bare literal would end at its zero byte.
  std::ofstream(m_root / "persistent" / "patches" / "Data" / "t.rbin", std::ios::binary) << std::string("\x2a\x00", 2);
  // The low byte comes first: 2a 00 reads as 0x002a, which is 42, where the other order would give
  // 0x2a00, or 10752.
  EXPECT_EQ(Eval<int>("(function() local r = RBinReader.New() r:Open('Data/t.rbin') return r:ReadInt(2) end)()"), 42);
}

}  // namespace
