// Tests of the pool manager: its one kept object, pools from packaged templates and from
// scene objects, requests and returns by pool name.
#include "delivery/PoolMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "delivery/PoolObject.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace Pelkar {
namespace {

using engine::GameObject;

// Each test drives the manager directly from C++, with one packaged template and a fresh player.
// The template's file is Arrow while its object is called ArrowSource, so pools are clearly found
// by path and not by the object's name.
class PoolMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Needed because one test destroys the manager on purpose, after which Instance() would go on
    // giving null to the tests that follow.
    PoolMgr::Reset();
    PoolObject::RegisterComponentType();
    // The child Tip is there so that a test can see whether a copy brings the whole tree along.
    dir.Write("Resources/Fx/Arrow.prefab",
              R"({"objects": [{"name": "ArrowSource", "children": [{"name": "Tip"}]}]})");
    engine::Resources::SetRoot(dir.Path("Resources"));
  }
  // Both settings are static and would otherwise reach into the next test, the root even naming a
  // folder that is gone by then.
  void TearDown() override {
    engine::Resources::SetRoot({});
    engine::SceneManager::SetSceneSource(nullptr);
  }

  engine::asset_testing::TempFolder dir;
  engine::Player player;
  engine::ScopedLogCapture log;
};

TEST_F(PoolMgrTest, InstanceIsOneFarOffObjectKeptAcrossLoads) {
  PoolMgr* mgr = PoolMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(PoolMgr::Instance(), mgr);
  EXPECT_EQ(mgr->gameObject()->name(), "PoolMgr");
  // The manager sits far from the origin, and the pool roots are its children.
  EXPECT_EQ(mgr->transform()->localPosition(), (engine::Vector3{9999999, 9999999, 9999999}));

  // This source answers any scene name with a scene holding only Other, so the manager can outlive
  // the load only by being kept across it.
  engine::SceneManager::SetSceneSource([](const std::string&) {
    return std::optional<std::string>(R"({"objects": [{"name": "Other"}]})");
  });
  ASSERT_TRUE(engine::SceneManager::LoadScene("Battle"));
  EXPECT_EQ(PoolMgr::Instance(), mgr);

  // Once destroyed, the run is ending: no new manager is made.
  GameObject::DestroyImmediate(mgr->gameObject());
  EXPECT_EQ(PoolMgr::Instance(), nullptr);
  // Null alone would not show that nothing was made, so the scene is searched as well.
  EXPECT_EQ(GameObject::Find("PoolMgr"), nullptr);
}

TEST_F(PoolMgrTest, PoolsFromPackagedTemplates) {
  PoolMgr* mgr = PoolMgr::Instance();
  mgr->InitPool("Fx/Arrow", 2, PoolInflationType::DOUBLE);
  Pool* pool = mgr->FindPool("Fx/Arrow");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->availableCount(), 2);
  // Pool roots hang under the manager, which lets another test count its children to see whether a
  // pool was made.
  EXPECT_EQ(pool->root()->transform()->parent(), mgr->transform());
  // A second InitPool of the name changes nothing.
  mgr->InitPool("Fx/Arrow", 9, PoolInflationType::INCREMENT);
  // The size 9 and the INCREMENT kind are both dropped: the same Pool object is still there with
  // its two members.
  EXPECT_EQ(mgr->FindPool("Fx/Arrow"), pool);
  EXPECT_EQ(pool->availableCount(), 2);

  GameObject* go = mgr->GetObjectFromPool("Fx/Arrow", true, 0);
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_EQ(go->transform()->childCount(), 1);  // the template's tree came along
  // No pool name is given on return; the mark on the object supplies it.
  mgr->ReturnTransformToPool(go->transform());
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(pool->objectsInUse(), 0);
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(PoolMgrTest, MissingTemplatesAndUnknownPools) {
  PoolMgr* mgr = PoolMgr::Instance();
  // Taken before the failing calls, so the later comparison shows that no empty pool root was left
  // behind.
  const int children = mgr->transform()->childCount();
  mgr->InitPool("Fx/Nope", 2, PoolInflationType::DOUBLE);
  mgr->InitPool("Scene/Nope", nullptr, 2, PoolInflationType::DOUBLE);
  // A missing file and a null object are reported with the same text, each with the pool name that
  // was asked for.
  EXPECT_EQ(log.Lines(engine::LogLevel::Error),
            (std::vector<std::string>{"[PoolMgr] Invalide prefab name for pooling :Fx/Nope",
                                      "[PoolMgr] Invalide prefab name for pooling :Scene/Nope"}));
  EXPECT_EQ(mgr->FindPool("Fx/Nope"), nullptr);

  // Never initialised, without autoCreate: nothing handed out, nothing made.
  EXPECT_EQ(mgr->GetObjectFromPool("Fx/Arrow", true, 0), nullptr);
  EXPECT_EQ(mgr->FindPool("Fx/Arrow"), nullptr);
  EXPECT_EQ(mgr->transform()->childCount(), children);

  // With autoCreate: an INCREMENT pool of that size first.
  GameObject* go = mgr->GetObjectFromPool("Fx/Arrow", false, 3);
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->activeSelf());
  Pool* pool = mgr->FindPool("Fx/Arrow");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->type(), PoolInflationType::INCREMENT);
  // Three members were made and one handed out, which leaves two.
  EXPECT_EQ(pool->availableCount(), 2);
}

TEST_F(PoolMgrTest, ReturnsGoToThePoolTheirMarkNames) {
  PoolMgr* mgr = PoolMgr::Instance();
  GameObject* spark = GameObject::Create("Spark");
  mgr->InitPool("Spark", spark, 2, PoolInflationType::INCREMENT);
  // A scene object is not copied to start the pool: it becomes the first member itself and moves
  // under the pool's root.
  EXPECT_EQ(spark->transform()->parent(), mgr->FindPool("Spark")->root()->transform());
  GameObject* a = mgr->GetObjectFromPool("Spark", true, 0);
  // The first request leaves one member pooled. This one therefore grows the pool by one before
  // handing out, so b is a copy and the original spark stays pooled.
  GameObject* b = mgr->GetObjectFromPool("Spark", true, 0);
  ASSERT_NE(b, nullptr);

  GameObject* stranger = GameObject::Create("Stranger");
  mgr->ReturnObjectToPool(stranger);  // no mark: ignored
  mgr->ReturnObjectToPool(nullptr);
  mgr->ReturnTransformToPool(nullptr);
  // An object without the mark must not be switched off, and the two null returns must pass
  // without effect.
  EXPECT_TRUE(stranger->activeSelf());

  mgr->ReturnObjectToPool(a);
  EXPECT_FALSE(a->activeSelf());
  // Two were out and one came back.
  EXPECT_EQ(mgr->FindPool("Spark")->objectsInUse(), 1);

  // The pool gone: its members are ignored; the pooled ones go with it.
  engine::Handle<GameObject> pooled = a;
  // The pool can't be found by name from here on, but its objects are only destroyed at the
  // player's next step.
  mgr->DestroyPool("Spark");
  EXPECT_EQ(mgr->FindPool("Spark"), nullptr);
  // Members stay under the pool's root when handed out. Without this detachment, made before the
  // step, b would be destroyed along with the root.
  b->transform()->SetParent(nullptr);
  mgr->ReturnObjectToPool(b);
  // Carries out the pending destruction; the handle then reads as null, where a plain pointer
  // would dangle.
  player.Step(0.016f);
  EXPECT_EQ(pooled, nullptr);
  // b still carries the mark Spark, but no such pool exists, so its return changed nothing and it
  // is still active.
  EXPECT_TRUE(b->activeSelf());
  mgr->DestroyPool("Spark");  // again: nothing
}

}  // namespace
}  // namespace Pelkar
