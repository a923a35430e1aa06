// Tests of one object pool: filling, handing out, growth by one or by doubling, returns.
#include "delivery/Pool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "delivery/PoolObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"

namespace Pelkar {
namespace {

using engine::GameObject;

// Works on Pool objects built directly, without the pool manager: the object named PoolMgr is a
// plain parent for the pool roots. The player must exist for the tests that step a frame to let
// destruction happen.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Growth copies a member, and the copy keeps its pool name only if the mark's fields are
    // registered.
    PoolObject::RegisterComponentType();
    manager = GameObject::Create("PoolMgr");
    arrow = GameObject::Create("Arrow(Scene)");
  }
  // Handed-out members stay under the root until someone moves them, so this counts pooled and
  // used members together.
  static int Children(GameObject* go) { return go->transform()->childCount(); }

  engine::Player player;
  engine::ScopedLogCapture log;
  GameObject* manager = nullptr;
  GameObject* arrow = nullptr;
};

TEST_F(PoolTest, HoldsTheTemplateAndSizeMinusOneCopies) {
  // The template is always a member, so the pool holds the larger of size and 1: 3 gives three,
  // while 0 and -4 still give one.
  struct Case {
    int size;
    int pooled;
  } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Each case needs its own template, because the pool takes the object over and renames it.
    GameObject* tmpl = GameObject::Create("Template");
    Pool pool("Arrow", tmpl, manager, c.size, PoolInflationType::INCREMENT);
    ASSERT_EQ(pool.availableCount(), c.pooled);
    GameObject* root = pool.root();
    EXPECT_EQ(root->name(), "ArrowPool");
    EXPECT_EQ(root->transform()->parent(), manager->transform());
    ASSERT_EQ(Children(root), c.pooled);
    // The template must be the first child and so the first member pooled; later requests take the
    // newest member first, which keeps the original in the pool.
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), tmpl);  // the template itself
    for (int i = 0; i < c.pooled; ++i) {
      GameObject* member = root->transform()->GetChild(i)->gameObject();
      EXPECT_EQ(member->name(), "Arrow");
      EXPECT_FALSE(member->activeSelf());
      auto* po = member->GetComponent<PoolObject>();
      ASSERT_NE(po, nullptr);
      EXPECT_EQ(po->poolName, "Arrow");
      EXPECT_TRUE(po->isPooled);
    }
    // Every member of this case sits under the root, so this clears them all before the next size
    // is tried.
    GameObject::DestroyImmediate(root);
  }
}

// Growth happens only when a request finds fewer than two members pooled, not when the pool runs
// empty.
TEST_F(PoolTest, ADoublePoolOfThreeGrowsToSixOnTheThirdRequest) {
  Pool pool("Arrow", arrow, manager, 3, PoolInflationType::DOUBLE);
  // A set, so that its final size of 3 proves that three different objects were handed out.
  std::set<GameObject*> out;
  out.insert(pool.NextAvailableObject(true));
  out.insert(pool.NextAvailableObject(true));
  EXPECT_EQ(pool.availableCount(), 1);
  EXPECT_EQ(Children(pool.root()), 3);  // no growth yet
  // One pooled (below 2): 2 in use + 1 pooled = 3 copies, one handed out, 3 left.
  out.insert(pool.NextAvailableObject(true));
  EXPECT_EQ(pool.availableCount(), 3);
  EXPECT_EQ(pool.objectsInUse(), 3);
  // The three first members and three copies; those in use are still children of the root.
  EXPECT_EQ(Children(pool.root()), 6);
  EXPECT_EQ(out.size(), 3u);
  for (GameObject* go : out) {
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->GetComponent<PoolObject>()->isPooled);
  }
  EXPECT_FALSE(out.contains(arrow));  // the last pooled member stays the original
}

// With size 1 each request finds one member pooled, adds one copy and hands that copy out: 1 + 1 -
// 1 = 1. The original is thus never given away and remains there to copy from.
TEST_F(PoolTest, AnIncrementPoolNeverHandsOutItsLastMember) {
  Pool pool("Arrow", arrow, manager, 1, PoolInflationType::INCREMENT);
  for (int i = 1; i <= 3; ++i) {
    GameObject* go = pool.NextAvailableObject(false);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go, arrow);
    EXPECT_FALSE(go->activeSelf());  // autoActive false
    EXPECT_EQ(pool.availableCount(), 1);
    // Only the count in use rises, by one for each request.
    EXPECT_EQ(pool.objectsInUse(), i);
  }
}

TEST_F(PoolTest, ReturnsParkTheMemberAndDoubleReturnsOnlyCount) {
  Pool pool("Arrow", arrow, manager, 3, PoolInflationType::DOUBLE);
  GameObject* go = pool.NextAvailableObject(true);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // The member is moved and renamed while out, to show that a return undoes both.
  go->transform()->SetParent(elsewhere->transform());
  go->set_name("Flying");
  auto* po = go->GetComponent<PoolObject>();
  pool.ReturnObjectToPool(po);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(po->isPooled);
  EXPECT_EQ(go->name(), "Arrow");
  EXPECT_EQ(go->transform()->parent(), pool.root()->transform());
  // Two were left after the request, and the return makes it three again.
  EXPECT_EQ(pool.availableCount(), 3);
  EXPECT_EQ(pool.objectsInUse(), 0);

  // Returned again while pooled: not pushed twice, but the count goes below 0...
  pool.ReturnObjectToPool(po);
  pool.ReturnObjectToPool(po);
  // The isPooled flag keeps the member from being stored twice; otherwise two later requests could
  // hand out the same object.
  EXPECT_EQ(pool.availableCount(), 3);
  EXPECT_EQ(pool.objectsInUse(), -2);
  // ...which growth treats as 0: with 1 pooled, DOUBLE adds just 1.
  pool.NextAvailableObject(true);
  // No growth in these two requests: they start with three and two pooled, and one is left.
  pool.NextAvailableObject(true);
  EXPECT_EQ(pool.availableCount(), 1);
  pool.NextAvailableObject(true);
  EXPECT_EQ(pool.availableCount(), 1);
  // Three first members plus the single copy that the last request added.
  EXPECT_EQ(Children(pool.root()), 4);
}

// The mark's pool name decides. A mismatch is logged and the return stops before the object or the
// counts are touched.
TEST_F(PoolTest, AMemberOfAnotherPoolIsRefusedAndLeftAlone) {
  Pool arrows("Arrow", arrow, manager, 2, PoolInflationType::INCREMENT);
  Pool sparks("Spark", GameObject::Create("Spark"), manager, 2, PoolInflationType::INCREMENT);
  GameObject* spark = sparks.NextAvailableObject(true);
  GameObject* holder = GameObject::Create("Holder");
  // A parent outside both pools, so that any move by the refused return would show.
  spark->transform()->SetParent(holder->transform());
  arrows.ReturnObjectToPool(spark->GetComponent<PoolObject>());
  // The message gives the member's own pool first, then the pool that refused it.
  EXPECT_EQ(log.Lines(engine::LogLevel::Error),
            (std::vector<std::string>{"Trying to add object to incorrect pool Spark Arrow"}));
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_EQ(spark->transform()->parent(), holder->transform());
  EXPECT_EQ(arrows.availableCount(), 2);
  // Still 0 and not -1: a refused return is not counted, unlike a second return to the right pool.
  EXPECT_EQ(arrows.objectsInUse(), 0);
}

TEST_F(PoolTest, MembersDestroyedWhilePooledAreSkipped) {
  Pool pool("Arrow", arrow, manager, 2, PoolInflationType::INCREMENT);
  // The top member destroyed: that request yields nothing, the next one works.
  GameObject::DestroyImmediate(pool.root()->transform()->GetChild(1)->gameObject());
  // Two members were pooled, so nothing is added; the destroyed one is taken off and the request
  // gives null instead of trying the next.
  EXPECT_EQ(pool.NextAvailableObject(true), nullptr);
  // A request that yields nothing must not count as a member in use.
  EXPECT_EQ(pool.objectsInUse(), 0);
  // Only the original is pooled now, so the pool first copies it and hands out the copy.
  GameObject* go = pool.NextAvailableObject(true);
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go, arrow);

  // The original destroyed too: growth finds nothing to copy and hands out nothing.
  GameObject::DestroyImmediate(arrow);
  EXPECT_EQ(pool.NextAvailableObject(true), nullptr);
  // Asked a second time, so that the state left by the first failed request is covered as well.
  EXPECT_EQ(pool.NextAvailableObject(true), nullptr);
  EXPECT_EQ(Children(pool.root()), 1);  // only the member handed out
  // Running out this way is quiet; callers learn of it only from the null result.
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(PoolTest, DestroyTakesThePooledMembersButNotThoseHandedOut) {
  Pool pool("Arrow", arrow, manager, 3, PoolInflationType::DOUBLE);
  GameObject* out = pool.NextAvailableObject(true);
  // Still a child of the root after being handed out, so it has to be detached to survive the
  // root's destruction.
  out->transform()->SetParent(nullptr);
  // Handles read as null once their object is destroyed, so they can be checked after the step.
  engine::Handle<GameObject> root = pool.root();
  engine::Handle<GameObject> pooled = arrow;
  pool.Destroy();
  // Destroy only marks the root; the objects go during this step.
  player.Step(0.016f);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(pooled, nullptr);
  EXPECT_FALSE(out->destroyed());
}

// The size of 3 has no effect here: without a template no root is made, and requests give null
// instead of failing.
TEST_F(PoolTest, WithoutATemplateThePoolIsEmpty) {
  Pool pool("Arrow", nullptr, manager, 3, PoolInflationType::DOUBLE);
  EXPECT_EQ(pool.root(), nullptr);
  EXPECT_EQ(pool.availableCount(), 0);
  EXPECT_EQ(pool.NextAvailableObject(true), nullptr);
  // The manager gains no child, so no empty root is left in the scene.
  EXPECT_EQ(Children(manager), 0);
}

}  // namespace
}  // namespace Pelkar
