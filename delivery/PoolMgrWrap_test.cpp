// Tests of the scripts' PoolMgr and PoolInflationType through a script state.
#include "delivery/PoolMgrWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delivery/PoolMgr.h"
#include "delivery/PoolObject.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "scripting/EngineWrap.h"

namespace {

using engine::lua::testing::ErrorOf;
using engine::lua::testing::Eval;

// Runs script code against a real manager, then checks the result both from the script and through
// the C++ pool. The script state is declared last, so it is destroyed first, while the player and
// the log capture still exist.
class PoolMgrWrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager is static and Instance() stays null once its object is destroyed, so each test
    // has to begin with a reset.
    Pelkar::PoolMgr::Reset();
    // Copies keep the pool name and pooled flag only if the mark's fields are registered.
    // Repeating this for each test does no harm.
    Pelkar::PoolObject::RegisterComponentType();
    EngineWrap::Register(engine::lua::Module(state.lua(), "Engine"));
    engine::lua::ModuleBuilder pelkar = engine::lua::Module(state.lua(), "Pelkar");
    PoolMgrWrap::Register(pelkar);
    PoolMgrWrap::RegisterPoolInflationType(pelkar);
    // Spark and Bolt exist only as scene objects, Fresh and Slow only as template files, so a pool
    // that appears shows which InitPool form was chosen.
    engine::GameObject::Create("Spark");
    engine::GameObject::Create("Bolt");
    state.DoString("mgr = Pelkar.PoolMgr.Instance");
    dir.Write("Resources/Fresh.prefab", R"({"objects": [{"name": "Fresh"}]})");
    dir.Write("Resources/Slow.prefab", R"({"objects": [{"name": "Slow"}]})");
    engine::Resources::SetRoot(dir.Path("Resources"));
  }
  // The resource root is static too; it is cleared before the temporary folder goes away with the
  // fixture.
  void TearDown() override { engine::Resources::SetRoot({}); }
  Pelkar::Pool* PoolOf(const char* name) { return Pelkar::PoolMgr::Instance()->FindPool(name); }

  engine::asset_testing::TempFolder dir;
  engine::Player player;
  engine::ScopedLogCapture log;
  engine::lua::State state;
};

TEST_F(PoolMgrWrapTest, InstanceComparesAndPrints) {
  // Instance is read twice, and both values must compare equal in the script.
  EXPECT_TRUE(Eval<bool>(state, "mgr ~= nil and mgr == Pelkar.PoolMgr.Instance"));
  // Comparing the manager with an object of another class must give false, not raise an error.
  EXPECT_FALSE(Eval<bool>(state, "mgr == Engine.GameObject.Find('Spark')"));
  EXPECT_FALSE(Eval<std::string>(state, "tostring(mgr)").empty());
  EXPECT_EQ(Eval<std::string>(state, "mgr.gameObject.name"), "PoolMgr");
  // Instance is read-only for scripts: assigning to it is an error.
  EXPECT_NE(ErrorOf(state, "Pelkar.PoolMgr.Instance = nil"), "");
}

TEST_F(PoolMgrWrapTest, InitPoolChoosesByArgumentCountAndTypes) {
  // The second, fourth and fifth calls bring the choice down to types: with nil in the object's
  // place and a number after it, the last one must still reach the object form.
  state.DoString(
      "mgr:InitPool('Spark', Engine.GameObject.Find('Spark'), 2)\n"
      "mgr:InitPool('Bolt', Engine.GameObject.Find('Bolt'), 2, Pelkar.PoolInflationType.INCREMENT)\n"
      "mgr:InitPool('Fresh', 2)\n"
      "mgr:InitPool('Slow', 3, Pelkar.PoolInflationType.INCREMENT)\n"
      "mgr:InitPool('Nil', nil, 2)\n");
  ASSERT_NE(PoolOf("Spark"), nullptr);
  ASSERT_NE(PoolOf("Bolt"), nullptr);
  ASSERT_NE(PoolOf("Fresh"), nullptr);
  EXPECT_EQ(PoolOf("Fresh")->type(), Pelkar::PoolInflationType::DOUBLE);
  ASSERT_NE(PoolOf("Slow"), nullptr);
  EXPECT_EQ(PoolOf("Slow")->type(), Pelkar::PoolInflationType::INCREMENT);
  // Size 3 counts the template itself: one original and two copies.
  EXPECT_EQ(PoolOf("Slow")->availableCount(), 3);
  EXPECT_EQ(PoolOf("Spark")->type(), Pelkar::PoolInflationType::DOUBLE);
  EXPECT_EQ(PoolOf("Bolt")->type(), Pelkar::PoolInflationType::INCREMENT);
  EXPECT_EQ(PoolOf("Spark")->availableCount(), 2);
  // A nil object is no template.
  EXPECT_EQ(log.Lines(engine::LogLevel::Error),
            (std::vector<std::string>{"[PoolMgr] Invalide prefab name for pooling :Nil"}));
  // A name alone fits no form by count; the next call has a fitting count but a string where the
  // size belongs.
  EXPECT_NE(ErrorOf(state, "mgr:InitPool('X')"), "");
  EXPECT_NE(ErrorOf(state, "mgr:InitPool('X', 'two')"), "");
}

TEST_F(PoolMgrWrapTest, ScriptsTakeAndReturnMembers) {
  // Fresh has no pool in this test until the third request, whose autoCreate of 2 makes one.
  // Unknown is asked for without autoCreate, so it stays nil.
  state.DoString(
      "mgr:InitPool('Spark', Engine.GameObject.Find('Spark'), 3, Pelkar.PoolInflationType.DOUBLE)\n"
      "a = mgr:GetObjectFromPool('Spark')\n"
      "b = mgr:GetObjectFromPool('Spark', false)\n"
      "c = mgr:GetObjectFromPool('Fresh', true, 2)\n"
      "none = mgr:GetObjectFromPool('Unknown')\n");
  EXPECT_TRUE(Eval<bool>(state, "a.activeSelf and not b.activeSelf and c.activeSelf"));
  EXPECT_TRUE(Eval<bool>(state, "none == nil"));
  EXPECT_EQ(Eval<std::string>(state, "a.name"), "Spark");
  // Only a and b are out of the three Spark members; c is counted by its own pool.
  EXPECT_EQ(PoolOf("Spark")->objectsInUse(), 2);
  EXPECT_EQ(PoolOf("Fresh")->type(), Pelkar::PoolInflationType::INCREMENT);
  // Asking for an unknown pool is quiet: it gives nil without an error line.
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());

  // One member goes back as an object, the other through its transform; both routes must lower the
  // same count, here from 2 to 0.
  state.DoString("mgr:ReturnObjectToPool(a) mgr:ReturnTransformToPool(b.transform)");
  EXPECT_EQ(PoolOf("Spark")->objectsInUse(), 0);
  EXPECT_FALSE(Eval<bool>(state, "a.activeSelf"));
  state.DoString("mgr:DestroyPool('Spark')");
  EXPECT_EQ(PoolOf("Spark"), nullptr);
}

TEST_F(PoolMgrWrapTest, InflationTypeValues) {
  // The numbers are part of what scripts see, since IntToEnum turns a plain number into a growth
  // kind; reordering the enumeration would break this.
  EXPECT_TRUE(Eval<bool>(state, "Pelkar.PoolInflationType.IntToEnum(0) == Pelkar.PoolInflationType.INCREMENT"));
  EXPECT_TRUE(Eval<bool>(state, "Pelkar.PoolInflationType.IntToEnum(1) == Pelkar.PoolInflationType.DOUBLE"));
}

}  // namespace
