/*
 * Steps the bundle registry and the asset handles by hand and checks reference counts,
 * registration, load states and the engine's own list of open bundles. Dependencies are known once
 * the manifest is in, so tests that rely on them call InitializeManifest before their first load,
 * while the rest work with lone bundles. Asset handles move through their states when isDone polls
 * them, so loops both poll and step, with a bound that turns a stuck load into a failure instead
 * of a hang.
 */
#include "delivery/Bundles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "delivery/AssetLayerTesting.h"
#include "delivery/BundleAsset.h"
#include "delivery/BundleAssetAsync.h"
#include "delivery/BundleAsync.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace VizodivevidaVavev {
namespace {

using Names = std::vector<std::string>;

class BundlesTest : public delivery_testing::AssetLayerTest {
 protected:
  // Update runs the handlers before this returns, so capturing the local by reference is sound. A
  // failed ASSERT_TRUE leaves this helper alone; the calling test carries on.
  void InitializeManifest() {
    bool ok = false;
    Bundles::Initialize([&] { ok = true; }, [](const std::string& e) { FAIL() << e; });
    Bundles::Update();
    ASSERT_TRUE(ok);
  }
  static bool Registered(const std::string& path) { return Bundles::Find(path) != nullptr; }
  // Asks the engine instead of the registry, so a file opened twice, or one left open after its
  // handle is gone, still shows up in the count.
  static int LoadedFilesOf(const std::string& path) {
    auto all = engine::AssetBundle::GetAllLoadedAssetBundles();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto* b) { return b->path() == path; }));
  }
};

TEST_F(BundlesTest, InitializeReportsFromTheFirstStepAndTheManifestOutlivesItsBundle) {
  BuildInstall();
  int successes = 0;
  Bundles::Initialize([&] { ++successes; }, [](const std::string& e) { FAIL() << e; });
  // The immediate load has already read the file by now, but its completion handler waits for the
  // registry's step, which is also where the manifest gets stored.
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(Bundles::manifest(), nullptr);

  Bundles::Update();
  EXPECT_EQ(successes, 1);
  ASSERT_NE(Bundles::manifest(), nullptr);
  EXPECT_EQ(Bundles::GetAllDependencies("hub"), (Names{"d1", "d2", "d3"}));
  // Its count fell to 0 in the handler, so the same step unloaded it.
  EXPECT_TRUE(Bundles::bundles().empty());
  EXPECT_EQ(LoadedFilesOf(InstalledBundle("AssetBundle")), 0);
  // A second step must not report the outcome again.
  Bundles::Update();
  EXPECT_EQ(successes, 1);
}

TEST_F(BundlesTest, MissingManifestIsReportedAndTheRegistryWorksWithoutDependencies) {
  engine::ScopedLogCapture log;
  std::string error;
  Bundles::Initialize([] { FAIL(); }, [&](const std::string& e) { error = e; });
  Bundles::Update();
  EXPECT_EQ(error, InstalledBundle("AssetBundle") + " load from file fail");
  // The error path returns before Release, so the reference taken by Load remains and the failed
  // handle stays registered with a count of 1.
  ASSERT_EQ(Bundles::bundles().size(), 1u);
  EXPECT_EQ(Bundles::bundles()[0]->refCount(), 1);
  EXPECT_TRUE(Bundles::GetAllDependencies("hub").empty());
}

// The path is worked out afresh on each request and the registry is keyed by full path. Once the
// patch folder holds "ui", the same name leads to a second handle beside the installed one.
TEST_F(BundlesTest, PatchedBundleWinsAndIsADifferentIdentity) {
  BuildInstall();
  EXPECT_EQ(Bundles::GetBundleUrl("ui"), InstalledBundle("ui"));
  auto installed = Bundles::Load("ui");
  BuildInto(persistent.Path("patches"));
  EXPECT_EQ(Bundles::GetBundleUrl("ui"), PatchedBundle("ui"));
  auto patched = Bundles::Load("ui");
  EXPECT_NE(installed, patched);
  EXPECT_EQ(patched->name, PatchedBundle("ui"));
  EXPECT_EQ(patched->nameNoPath, "ui");
  ASSERT_NE(patched->assetBundle(), nullptr);
  EXPECT_EQ(patched->assetBundle()->path(), PatchedBundle("ui"));
}

TEST_F(BundlesTest, EmptyNameIsAnErrorAndNoHandle) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(Bundles::Load(""), nullptr);
  EXPECT_EQ(log.Lines(engine::LogLevel::Error), (Names{"asset bundle name == null"}));
  EXPECT_TRUE(Bundles::bundles().empty());
}

TEST_F(BundlesTest, TwoAssetsOfOneBundleShareOneHandleAndOneFileLoad) {
  BuildInstall();
  InitializeManifest();
  auto panel = MakeAsset<BundleAssetAsync>("prefabs/Panel.prefab", "ui", engine::AssetType::GameObject);
  auto button = MakeAsset<BundleAssetAsync>("prefabs/Button.prefab", "ui", engine::AssetType::GameObject);
  // The second request finds the registered handle and returns before LoadDependencies, so "ui"
  // counts 2, one per asset, while "common" is not requested again.
  ASSERT_EQ(panel->bundle, button->bundle);
  EXPECT_EQ(panel->bundle->refCount(), 2);
  // "ui" and its dependency "common".
  EXPECT_EQ(Bundles::bundles().size(), 2u);

  for (int i = 0; i < 10 && !(panel->isDone() && button->isDone()); ++i) Frame();
  ASSERT_TRUE(panel->isDone() && button->isDone());
  EXPECT_EQ(LoadedFilesOf(InstalledBundle("ui")), 1);
  ASSERT_NE(panel->asset.get(), nullptr);
  EXPECT_EQ(static_cast<engine::GameObjectTemplate*>(panel->asset.get())->rootName(), "PanelRoot");
  EXPECT_EQ(panel->loadState, LoadState::Loaded);
}

TEST_F(BundlesTest, AssetWaitsForItsBundleAndAllDependenciesWithWeightedProgress) {
  BuildInstall();
  InitializeManifest();
  auto hub = MakeAsset<BundleAssetAsync>("data/hub.txt", "hub");
  // "hub" itself plus d1, d2 and d3; the manifest's own bundle was already collected during
  // InitializeManifest.
  ASSERT_EQ(Bundles::bundles().size(), 4u);
  ASSERT_EQ(hub->bundle->dependencies.size(), 3u);
  EXPECT_FLOAT_EQ(hub->progress(), 0.0f);

  bool saw_partial = false;
  for (int i = 0; i < 20 && hub->loadState == LoadState::LoadAssetBundle; ++i) {
    float sum = hub->bundle->progress();
    bool all_done = hub->bundle->isDone();
    for (const auto& dep : hub->bundle->dependencies) {
      sum += dep->progress();
      all_done = all_done && dep->isDone();
    }
    // There is no asset request yet, so the 0.7 share is zero and the four bundles are averaged.
    // With two of them finished and two at zero, sum is 2 and progress is 0.3 * 2 / 4 = 0.15.
    EXPECT_FLOAT_EQ(hub->progress(), 0.3f * sum / 4);
    if (sum > 0 && sum < 4) saw_partial = true;
    // The asset request starts only once all four are in.
    EXPECT_FALSE(hub->isDone());
    if (!all_done) {
      EXPECT_EQ(hub->loadState, LoadState::LoadAssetBundle);
    }
    Frame();
  }
  // Guards the formula check above: had all bundles jumped from 0 to 1 together, the averaging
  // would not have been exercised.
  EXPECT_TRUE(saw_partial);
  ASSERT_EQ(hub->loadState, LoadState::LoadAsset);
  for (int i = 0; i < 5 && !hub->isDone(); ++i) Frame();
  ASSERT_TRUE(hub->isDone());
  // Bundles and asset are both at 1, so 0.3 + 0.7 gives the full value.
  EXPECT_FLOAT_EQ(hub->progress(), 1.0f);
  EXPECT_EQ(static_cast<engine::TextAsset*>(hub->asset.get())->text(), "text of hub");
}

TEST_F(BundlesTest, AtMostFiveBackgroundLoadsAreInFlight) {
  BuildInstall();
  std::vector<std::shared_ptr<Bundle>> handles;
  // Without a manifest no dependencies join the queue, so its length is exactly the eight
  // requests.
  for (int i = 0; i < 8; ++i) handles.push_back(Bundles::LoadAsync("b" + std::to_string(i)));
  EXPECT_EQ(Bundles::queuedCount(), 8u);
  Frame();
  EXPECT_EQ(Bundles::loadingCount(), 5u);
  EXPECT_EQ(Bundles::queuedCount(), 3u);
  // The queue is first in, first out: b0 to b4 took the five slots, and b5 is the first one left
  // waiting.
  EXPECT_EQ(handles[5]->loadState, LoadState::Init);
  for (int i = 0; i < 20 && Bundles::loadingCount() + Bundles::queuedCount() > 0; ++i) {
    Frame();
    EXPECT_LE(Bundles::loadingCount(), 5u);
  }
  for (const auto& h : handles) {
    EXPECT_TRUE(h->isDone());
    EXPECT_NE(h->assetBundle(), nullptr) << h->name;
  }
}

TEST_F(BundlesTest, UnloadCascadesOneDependencyLevelPerStep) {
  BuildInstall();
  InitializeManifest();
  auto panel = MakeAsset<BundleAsset>("prefabs/Panel.prefab", "ui", engine::AssetType::GameObject);
  ASSERT_NE(panel->asset.get(), nullptr);
  // These handles read as null once the engine object is destroyed, which lets the test watch both
  // files after the registry has dropped them.
  engine::Handle<engine::AssetBundle> ui_file = panel->bundle->assetBundle();
  engine::Handle<engine::AssetBundle> common_file = panel->bundle->dependencies.at(0)->assetBundle();
  Bundles::Update();
  EXPECT_TRUE(Registered(InstalledBundle("ui")));

  panel->Unload();  // what the cache does on eviction
  EXPECT_EQ(panel->asset.get(), nullptr);
  // The walk runs backwards over "ui", "common". It passes "common" while "ui" still references
  // it, then collects "ui" and drops that reference, so "common" reaches 0 too late for this step
  // and goes in the next.
  Bundles::Update();
  EXPECT_FALSE(Registered(InstalledBundle("ui")));
  EXPECT_EQ(ui_file, nullptr);
  EXPECT_TRUE(Registered(InstalledBundle("common")));
  EXPECT_NE(common_file, nullptr);
  Bundles::Update();
  EXPECT_FALSE(Registered(InstalledBundle("common")));
  EXPECT_EQ(common_file, nullptr);
}

TEST_F(BundlesTest, CacheConfigKeepsABundleAtCountZero) {
  BuildInstall();
  Bundles::SetCacheConfig({"b1"});
  // Load hands out a count of 1 and Release takes it to 0, so both bundles are due for collection
  // and the cache list alone separates them.
  Bundles::Load("b1")->Release();
  Bundles::Load("b2")->Release();
  Bundles::Update();
  EXPECT_TRUE(Registered(InstalledBundle("b1")));
  EXPECT_FALSE(Registered(InstalledBundle("b2")));
  // Being registered is not enough: the kept bundle must still be open.
  EXPECT_NE(Bundles::Find(InstalledBundle("b1"))->assetBundle(), nullptr);
}

TEST_F(BundlesTest, MissingBundleCompletesItsAssetsOnceWithNothingAndBlocksNoOtherLoad) {
  BuildInstall();
  std::filesystem::remove(InstalledBundle("gone"));
  engine::ScopedLogCapture log;
  auto a = MakeAsset<BundleAssetAsync>("data/gone.txt", "gone");
  auto b = MakeAsset<BundleAssetAsync>("data/gone2.txt", "gone");
  auto other = MakeAsset<BundleAssetAsync>("data/b0.txt", "b0");
  int calls = 0;
  for (auto* res : {a.get(), b.get()})
    res->AddCompleted([&](const std::shared_ptr<IResource>& done) {
      ++calls;
      EXPECT_EQ(done->asset.get(), nullptr);
      // The failure is recorded on the bundle's handle, not the asset's, so a handler sees a null
      // asset and an empty error here.
      EXPECT_EQ(done->error(), "");
    });
  for (int i = 0; i < 10; ++i) {
    Frame();
    // Bundles::Update walks bundles, not asset handles, so each asset needs its own Update for its
    // handlers to run. Ten rounds also show that completion is not repeated.
    a->Update();
    b->Update();
    other->Update();
  }
  EXPECT_EQ(calls, 2);
  // This is the text set when a request was started but produced no bundle; a request that cannot
  // start sets a different one.
  EXPECT_EQ(a->bundle->error(), InstalledBundle("gone") + " load from file fail");
  EXPECT_TRUE(other->isDone());
  EXPECT_NE(other->asset.get(), nullptr);
}

TEST_F(BundlesTest, ImmediateAssetFinishesABackgroundLoadOfItsBundleAtOnce) {
  BuildInstall();
  InitializeManifest();
  auto queued = Bundles::LoadAsync("ui");  // still queued, "common" too
  // The registry returns the queued background handle, and BundleAsset::Load then completes it:
  // "common" first, then "ui", each taken out of the queue, started and finished within this call.
  auto now = MakeAsset<BundleAsset>("prefabs/Panel.prefab", "ui", engine::AssetType::GameObject);
  EXPECT_EQ(now->bundle, queued);
  ASSERT_NE(now->asset.get(), nullptr);
  EXPECT_EQ(queued->loadState, LoadState::Loaded);
  EXPECT_EQ(queued->dependencies.at(0)->loadState, LoadState::Loaded);
  // An entry left in the queue would be loaded a second time by the next Update.
  EXPECT_EQ(Bundles::queuedCount(), 0u);

  // Started but not finished: the same.
  auto button_bundle = Bundles::LoadAsync("b3");
  Bundles::Update();
  ASSERT_EQ(button_bundle->loadState, LoadState::LoadAssetBundle);
  auto text = MakeAsset<BundleAsset>("data/b3.txt", "b3");
  ASSERT_NE(text->asset.get(), nullptr);
  EXPECT_EQ(static_cast<engine::TextAsset*>(text->asset.get())->text(), "text of b3");
}

TEST_F(BundlesTest, SafeUnloadUnloadsAllAndAFreshLoadDoesNotMeetASpentHandle) {
  BuildInstall();
  InitializeManifest();
  auto panel = MakeAsset<BundleAsset>("prefabs/Panel.prefab", "ui", engine::AssetType::GameObject);
  auto queued = Bundles::LoadAsync("b0");
  engine::Handle<engine::Object> tmpl = panel->asset;
  // The queue is emptied first, so "b0" is marked unloaded without having been started. Loaded
  // bundles take their objects with them, which is why tmpl turns null.
  Bundles::SafeUnload();
  EXPECT_EQ(tmpl, nullptr);
  EXPECT_EQ(Bundles::queuedCount(), 0u);
  EXPECT_EQ(queued->loadState, LoadState::Unload);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());

  // The spent "ui" handle is still registered under the same path. Load sees its unloaded flag,
  // removes it and builds a new one, and "common" is replaced the same way.
  auto again = Bundles::Load("ui");
  EXPECT_NE(again, panel->bundle);
  EXPECT_NE(again->assetBundle(), nullptr);
  again->Release();
  // The panel still holds the old "ui" handle, which has left the registry, so this gives back a
  // reference on that handle and does not touch the new one.
  panel->Unload();
  queued->Release();
  // The first step collects the new "ui" and "b0", and the second collects "common", whose last
  // reference went with "ui".
  Frames(3);
  EXPECT_TRUE(Bundles::bundles().empty());
}

TEST_F(BundlesTest, UnloadingAStartedBackgroundLoadClosesTheBundleItOpensLater) {
  BuildInstall();
  auto b = Bundles::LoadAsync("b0");
  Bundles::Update();
  ASSERT_EQ(b->loadState, LoadState::LoadAssetBundle);
  // The request is still running, so there is no bundle to close yet. Unload leaves a completion
  // callback on the request that closes whatever it opens.
  b->Unload();
  Frames(5);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

// -- The handle's completion and references ---------------------------------------------------

TEST_F(BundlesTest, HandlersRunOnceFromTheStepEachInIsolation) {
  BuildInstall();
  engine::ScopedLogCapture log;
  auto b = Bundles::Load("b0");
  std::vector<std::string> calls;
  b->AddCompleted([&](const std::shared_ptr<IResource>&) { calls.push_back("first"); });
  b->AddCompleted([&](const std::shared_ptr<IResource>&) {
    calls.push_back("throws");
    throw std::runtime_error("handler broke");
  });
  b->AddCompleted([&](const std::shared_ptr<IResource>& res) {
    calls.push_back("third");
    res->AddCompleted([&](const std::shared_ptr<IResource>&) { calls.push_back("late"); });
  });
  // The bundle is already loaded, yet adding a handler does not call it on the spot.
  EXPECT_TRUE(calls.empty());
  Bundles::Update();
  EXPECT_EQ(calls, (Names{"first", "throws", "third"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler broke"));
  // The one left is "late": a handler added while handlers are running waits for the next step
  // instead of joining the current round.
  EXPECT_EQ(b->completedCount(), 1u);
  Bundles::Update();
  EXPECT_EQ(calls, (Names{"first", "throws", "third", "late"}));
  EXPECT_EQ(b->completedCount(), 0u);
}

TEST_F(BundlesTest, CountsAndSceneObjectReferences) {
  auto res = std::make_shared<BundleAsset>();
  res->Release();
  // The count is not clamped at zero, and a negative count also reads as unused. The Retain below
  // brings it back to 0 for the checks that follow.
  EXPECT_EQ(res->refCount(), -1);
  EXPECT_TRUE(res->IsUnused());
  res->Retain();

  engine::GameObject* go = engine::GameObject::Create("Holder");
  engine::GameObject* other = engine::GameObject::Create("Other");
  res->Require(go);
  // Requiring the same object twice takes two references, so one Dequire later gives back just one
  // of them.
  res->Require(go);
  EXPECT_EQ(res->refCount(), 2);
  res->Dequire(other);  // holds nothing: no change
  EXPECT_EQ(res->refCount(), 2);
  res->Dequire(go);
  EXPECT_EQ(res->refCount(), 1);
  res->Require(go);
  engine::Object::DestroyImmediate(go);
  // Destroying the object does not lower the count by itself. UpdateRequires finds both entries of
  // the dead object and gives their references back, 2 to 0.
  EXPECT_EQ(res->refCount(), 2);
  res->UpdateRequires();
  EXPECT_EQ(res->refCount(), 0);
  EXPECT_EQ(res->requireCount(), 0u);
}

}  // namespace
}  // namespace VizodivevidaVavev
