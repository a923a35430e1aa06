/*
 * Runs the asset manager together with its cache and bundles on an install built by the fixture.
 * Most tests call Start, request assets, advance frames with Step and then look at reference
 * counts, the cache's contents or the order of handlers. Requests only queue a handle and
 * completion comes from a later Update, so expectations are placed before and after a step. All
 * the state is static, which is why the fixture resets the manager after each test and why loops
 * over cases have to clean up between rounds.
 */
#include "delivery/AssetsManager.h"

#include <gtest/gtest.h>

#include "delivery/AssetLayerTesting.h"
#include "delivery/AssetsCache.h"
#include "delivery/Bundles.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace VizodivevidaVavev {
namespace {

using Names = std::vector<std::string>;
using engine::AssetType;

class AssetsManagerTest : public delivery_testing::AssetLayerTest {
 protected:
  ~AssetsManagerTest() override { AssetsManager::ResetForTests(); }

  // Starts the layer on the built install and runs its first step.
  void Start() {
    BuildInstall();
    bool ok = false;
    AssetsManager::Initialize([&] { ok = true; }, [](const std::string& e) { FAIL() << e; });
    // Initialize only arranges the outcome; the success handler sets ok during this step.
    Step();
    ASSERT_TRUE(ok);
  }
  // The asset manager's step, then one engine frame (background loads step in it).
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      AssetsManager::Update();
      player.Step(1.0f / 60);
    }
  }
  // Loads and completes one asset, then gives the reference back.
  std::shared_ptr<IResource> Loaded(const std::string& name) {
    auto res = AssetsManager::Load(name, AssetType::Any);
    Step();
    // After this the returned pointer still keeps the handle object alive, but its reference count
    // no longer prevents eviction. A test can therefore read asset later to see whether the handle
    // was unloaded.
    res->Release();
    return res;
  }
};

TEST_F(AssetsManagerTest, StartReportsFromTheFirstStepOnly) {
  BuildInstall();
  int ok = 0;
  AssetsManager::Initialize([&] { ++ok; }, [](const std::string& e) { FAIL() << e; });
  EXPECT_EQ(ok, 0);
  AssetsManager::Update();
  EXPECT_EQ(ok, 1);
  AssetsManager::Update();
  EXPECT_EQ(ok, 1);
}

TEST_F(AssetsManagerTest, ACachedAssetCompletesAtTheNextStepNotInsideTheRequest) {
  Start();
  auto first = AssetsManager::LoadAsync("Panel", AssetType::GameObject);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "prefabs/Panel.prefab");
  EXPECT_EQ(first->nameNoPath, "Panel");
  int calls = 0;
  first->AddCompleted([&](const std::shared_ptr<IResource>&) { ++calls; });
  // A background load may need several frames, so up to ten are allowed and the loop stops at the
  // first call.
  for (int i = 0; i < 10 && calls == 0; ++i) Step();
  ASSERT_EQ(calls, 1);
  ASSERT_NE(dynamic_cast<engine::GameObjectTemplate*>(first->asset.get()), nullptr);

  auto again = AssetsManager::LoadAsync("Panel", AssetType::GameObject);
  EXPECT_EQ(again, first);
  // One reference per LoadAsync call, 1 + 1 = 2; the pointer held by the cache is not counted.
  EXPECT_EQ(first->refCount(), 2);
  again->AddCompleted([&](const std::shared_ptr<IResource>&) { ++calls; });
  EXPECT_EQ(calls, 1);
  // No engine frame is needed here, since the asset is loaded already and only its handler is
  // waiting.
  AssetsManager::Update();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(AssetsManager::GetResource("Panel"), first);
  EXPECT_EQ(first->refCount(), 2);  // GetResource takes none
}

TEST_F(AssetsManagerTest, UnlistedNameIsLoggedAndGivesNothing) {
  Start();
  engine::ScopedLogCapture log;
  EXPECT_EQ(AssetsManager::LoadAsync("Nope", AssetType::Any), nullptr);
  EXPECT_EQ(AssetsManager::GetResource("Nope"), nullptr);
  // The first line comes from LoadAsync, the second from GetResource.
  EXPECT_EQ(log.Lines(engine::LogLevel::Error), (Names{"invalid path Nope", "invalid path Nope"}));
  EXPECT_EQ(AssetsManager::loadingCount(), 0u);
}

TEST_F(AssetsManagerTest, EvictionAtCapacityFollowsReferencesAndVetoes) {
  struct Case {
    const char* what;
    bool hold_first;
    bool protect_second;
    Names evicted;
    int count;
  };
  // With room for two, inserting b2 forces a choice that starts at the oldest, b0. If b0 is
  // released it goes; if it is held, b1 goes; if b1 is protected as well, nothing can go and the
  // cache holds three. b2 itself is held by its caller.
  const Case cases[] = {
      {"oldest released", false, false, {"b0"}, 2},
      {"oldest referenced: the next goes", true, false, {"b1"}, 2},
      {"both vetoed: three stay", true, true, {}, 3},
  };
  for (const Case& c : cases) {
    Start();
    // This has to follow Start, whose Initialize sets the capacity to 128.
    AssetsCache::Resize(2);
    auto first = AssetsManager::Load("b0", AssetType::Any);
    if (!c.hold_first) first->Release();
    auto second = Loaded("b1");
    if (c.protect_second) AssetsManager::SetTempCache({"b1"});
    auto third = AssetsManager::Load("b2", AssetType::Any);
    Names evicted;
    // A null asset is the sign of eviction: the handle was unloaded, though the test still owns
    // the object.
    if (first->asset == nullptr) evicted.push_back("b0");
    if (second->asset == nullptr) evicted.push_back("b1");
    EXPECT_EQ(evicted, c.evicted) << c.what;
    EXPECT_EQ(AssetsCache::count(), c.count) << c.what;
    // A later Initialize keeps cached handles, so without this the handles and the protected name
    // of one case would carry over into the next.
    AssetsManager::UnloadAll();
    Step();
  }
}

TEST_F(AssetsManagerTest, ADestroyedSceneObjectMakesItsAssetEvictable) {
  Start();
  AssetsCache::Resize(1);
  auto panel = AssetsManager::Load("Panel", AssetType::GameObject);
  engine::GameObject* holder = engine::GameObject::Create("holder");
  // Ties the panel to the scene object, so it stays in use after the caller's reference is given
  // back.
  panel->Require(holder);
  panel->Release();
  Step();
  Loaded("Button");
  // Inserting Button went over the capacity of 1, but the living holder vetoed the panel's
  // removal.
  EXPECT_TRUE(AssetsCache::Contains("prefabs/Panel.prefab"));
  engine::Object::DestroyImmediate(holder);
  // Destroying the holder evicts nothing by itself. This insertion asks the veto again, which now
  // finds the panel unused.
  Loaded("b0");
  EXPECT_FALSE(AssetsCache::Contains("prefabs/Panel.prefab"));
  EXPECT_EQ(panel->asset, nullptr);
}

TEST_F(AssetsManagerTest, PermanentSetsAccumulateUntilTheNextTempSet) {
  Start();
  AssetsManager::SetPermanentCache({"b0"});
  AssetsManager::SetPermanentCache({"b1", "Unlisted"});
  // b0 is still protected although the second call replaced the permanent set; "Unlisted" has no
  // path and adds nothing.
  EXPECT_EQ(*AssetsCache::protectedSet(), (AssetsCache::ProtectedSet{"data/b0.txt", "data/b1.txt"}));
  AssetsManager::SetTempCache({"b2"});
  // The temporary set starts over from b2 and the current permanent b1, so b0 drops out.
  EXPECT_EQ(*AssetsCache::protectedSet(), (AssetsCache::ProtectedSet{"data/b1.txt", "data/b2.txt"}));
}

TEST_F(AssetsManagerTest, LowMemoryLowersTheCapacityUntilTheNextStart) {
  Start();
  struct Case {
    int entries;
    int capacity;
  };
  // Five protected names give 4 * 5 = 20. With 100 entries the 80 from the entries is larger; with
  // 10 entries they give only 8, so 20 wins.
  for (const Case c : {Case{100, 80}, Case{10, 20}}) {
    AssetsCache::Initialize(1000);
    // Null handles are enough here, as the cache's hooks accept them, and the capacity of 1000
    // keeps them from pushing each other out.
    for (int i = 0; i < c.entries; ++i) AssetsCache::SetLRUCache("x" + std::to_string(i), nullptr);
    AssetsManager::SetTempCache({"b0", "b1", "b2", "b3", "b4"});
    engine::Application::TriggerLowMemory();
    EXPECT_EQ(AssetsCache::capacity(), c.capacity) << c.entries;
    EXPECT_EQ(AssetsCache::count(), c.entries) << "nothing is evicted at once";
    AssetsCache::Clear();
  }
  AssetsManager::Initialize(nullptr, nullptr);
  EXPECT_EQ(AssetsCache::capacity(), 128);
}

TEST_F(AssetsManagerTest, ALaterStartKeepsTheCacheAndUnloadAllThenStartLeavesNothingLoaded) {
  Start();
  auto panel = Loaded("Panel");
  AssetsManager::SetTempCache({"Panel"});
  AssetsManager::Initialize(nullptr, nullptr);
  Step();
  EXPECT_TRUE(AssetsCache::Contains("prefabs/Panel.prefab"));
  // The start installed a new empty set, so Panel is still cached but no longer protected.
  EXPECT_TRUE(AssetsCache::protectedSet()->empty());

  auto pending = AssetsManager::LoadAsync("Button", AssetType::GameObject);
  AssetsManager::UnloadAll();
  EXPECT_EQ(panel->asset, nullptr);
  EXPECT_EQ(pending->loadState, LoadState::Unload);
  EXPECT_EQ(AssetsCache::count(), 0);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  bool ok = false;
  AssetsManager::Initialize([&] { ok = true; }, nullptr);
  // Background loads advance in engine frames, so these steps would reveal a bundle that the
  // abandoned Button load still brought in.
  Step(2);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(Bundles::bundles().empty());
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetsManagerTest, UnloadAllBeforeAnyStartIsHarmless) {
  // Without a start, UnloadAll returns before it touches the cache or the bundles.
  AssetsManager::UnloadAll();
  EXPECT_EQ(AssetsCache::count(), 0);
}

TEST_F(AssetsManagerTest, HandlerRequestsCompleteAtTheNextStep) {
  Start();
  std::vector<std::string> order;
  auto a = AssetsManager::Load("b0", AssetType::Any);
  a->AddCompleted([&](const std::shared_ptr<IResource>&) {
    order.push_back("a");
    // This request is appended behind the entry being completed. Update walks towards the front,
    // so it reaches b1 only in the next call.
    auto b = AssetsManager::Load("b1", AssetType::Any);
    b->AddCompleted([&](const std::shared_ptr<IResource>&) { order.push_back("b"); });
  });
  AssetsManager::Update();
  EXPECT_EQ(order, Names{"a"});
  AssetsManager::Update();
  EXPECT_EQ(order, (Names{"a", "b"}));
}

}  // namespace
}  // namespace VizodivevidaVavev
