// The skill configuration records from the scripts' side: made, nested, listed, searched and
// sorted through the bound classes and the generic lists, and the battle helper driven on a
// unit made from scene data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/lua/LuaTesting.h"
#include "host/SceneScriptFixture.h"
#include "scripting/LuaStateMgr.h"
#include "world/BattleSkillRecords.h"

namespace {

// Makes skill records in Lua, nests them and puts them into lists, then reads them back through
// Eval to pin down defaults, sharing, list order and errors. Scripts leave their results in
// globals, since each Eval is a separate piece of code. Only the component test loads a scene; the
// others need nothing but the script state. Indices passed to the generic lists count from 0,
// while plain Lua tables count from 1.
class BattleSkillRecordsScriptTest : public SceneScriptFixture {
 protected:
  // Turns the exception Run throws into its message, and a run without one into an empty string. A
  // test can so expect a failure, a certain text or no failure with the same helper.
  std::string Error(const std::string& code) {
    try {
      Run(code);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(BattleSkillRecordsScriptTest, NewRecordsCarryTheirDefaults) {
  Run(R"lua(
    loc = BattleSkillLocationConfig.New()
    cfg = BattleSkillActionConfig.New()
    weapon = BattleSkillWeapon.New()
    effect = BattleSkillEffectConfig.New()
    holder = Pelkar.UI.ReorderableList_BattleSkillAction.New()
  )lua");
  // paragraphs is an empty list from the start, so scripts may add to it at once. shakeConfig and
  // the holder's List start as nil and must be assigned before use.
  EXPECT_EQ(Eval<int>("loc.paragraphs.Count"), 0);
  EXPECT_TRUE(Eval<bool>("loc.lockRotation and not loc.lookForward"));
  EXPECT_TRUE(Eval<bool>("loc.locationType == BATTLE_SKILL_LOCATION_TYPE.ON_TARGET"));
  EXPECT_TRUE(Eval<bool>("weapon.weaponType == BATTLE_SKILL_WEAPON_TYPE.STRAIGHT"));
  // The enumerations without a 0 value: a fresh field names nothing.
  EXPECT_EQ(Eval<std::string>("tostring(effect.effectType)"), "0");
  // Converting a number that has a name gives the named value, unlike the fresh field above, which
  // prints its bare number.
  EXPECT_EQ(Eval<std::string>("tostring(BATTLE_SKILL_EFFECT_TYPE.IntToEnum(5))"), "ON_LINE");
  EXPECT_TRUE(Eval<bool>("cfg.shakeConfig == nil and cfg.duration == 0 and #cfg.keyPointOffset == 0"));
  EXPECT_TRUE(Eval<bool>("holder.List == nil"));
  EXPECT_TRUE(Eval<bool>("cfg == cfg and Binding.IsNull(cfg) == false"));
}

// Reading a nested record gives the record itself and not a copy, so a write through
// cfg.shakeConfig must show up in cfg.
TEST_F(BattleSkillRecordsScriptTest, NestedRecordsAreShared) {
  Run(R"lua(
    cfg = BattleSkillActionConfig.New()
    cfg.shakeConfig = BattleSkillShakeConfig.New()
    cfg.shakeConfig.magnitude = 2.5
    cfg.weaponConfig = BattleSkillWeaponConfig.New()
    cfg.weaponConfig.weapons = ReorderableBattleSkillWeapon.New()
    cfg.weaponConfig.weapons.List = System.Collections.Generic.List_BattleSkillWeapon.New()
    local w = BattleSkillWeapon.New(); w.name = 'arrow'; w.weaponType = BATTLE_SKILL_WEAPON_TYPE.BEZIER
    cfg.weaponConfig.weapons.List:Add(w)
    w.duration = 0.75
    cfg.keyPointOffset = {0.1, 0.2}
    cfg.locationConfig = BattleSkillLocationConfig.New()
    cfg.locationConfig.paragraphs:Add(Pelkar.UI.TweenPathParagraph.New())
    pos = BattleSkillEffectOnPos.New(); pos.position = {Vector3.New(1, 2, 3)}
  )lua");
  EXPECT_FLOAT_EQ(Eval<float>("cfg.shakeConfig.magnitude"), 2.5f);
  // The script sets the duration after Add, so 0.75 here means the list holds the same record as
  // w.
  EXPECT_FLOAT_EQ(Eval<float>("cfg.weaponConfig.weapons.List:get_Item(0).duration"), 0.75f);
  EXPECT_EQ(Eval<std::string>("tostring(cfg.weaponConfig.weapons.List:get_Item(0).weaponType)"), "BEZIER");
  EXPECT_EQ(Eval<int>("cfg.locationConfig.paragraphs.Count"), 1);
  // A converted table is read with Lua's own indices, so [2] is the second value, 0.2.
  EXPECT_FLOAT_EQ(Eval<float>("cfg.keyPointOffset[2]"), 0.2f);
  EXPECT_FLOAT_EQ(Eval<float>("pos.position[1].z"), 3);
}

TEST_F(BattleSkillRecordsScriptTest, ListsSearchAndSortStably) {
  // The durations 1 to 4 record the order of insertion, which tells the two entries with id 10
  // apart after the sort.
  Run(R"lua(
    local G = System.Collections.Generic
    list = G.List_BattleSkillAction.New()
    for i, id in ipairs({30, 10, 20, 10}) do
      local a = BattleSkillAction.New(); a.skillID = id; a.config = BattleSkillActionConfig.New()
      a.config.duration = i
      list:Add(a)
    end
    found = list:Find(function(a) return a.skillID == 20 end)
    at = list:FindIndex(function(a) return a.skillID == 10 end)
    all = list:FindAll(function(a) return a.skillID == 10 end)
    list:Sort(function(a, b) return a.skillID - b.skillID end)
    order = {}
    list:ForEach(function(a) order[#order + 1] = a.skillID .. ':' .. a.config.duration end)
  )lua");
  EXPECT_FLOAT_EQ(Eval<float>("found.config.duration"), 3);
  // FindIndex gives the first match counted from 0: in 30, 10, 20, 10 that is 1.
  EXPECT_EQ(Eval<int>("at"), 1);
  EXPECT_EQ(Eval<int>("all.Count"), 2);
  // Equal ids keep their order of insertion, so 10:2 stays ahead of 10:4.
  EXPECT_EQ(Eval<std::string>("table.concat(order, ' ')"), "10:2 10:4 20:3 30:1");
  // A comparison that fails leaves the list as it was; an index outside is an error.
  EXPECT_NE(Error("list:Sort(function(a, b) if a.skillID == 30 then error('bad') end return 0 end)"), "");
  // Item 3 is still the 30 that the earlier sort put last.
  EXPECT_EQ(Eval<int>("list:get_Item(3).skillID"), 30);
  // Four items have the indices 0 to 3, so 4 is the first one outside.
  EXPECT_NE(Error("return list:get_Item(4)").find("index out of range"), std::string::npos);
  EXPECT_NE(Error("list:RemoveAt(-1)"), "");
  // The refused RemoveAt has taken nothing out.
  EXPECT_EQ(Eval<int>("list.Count"), 4);
}

TEST_F(BattleSkillRecordsScriptTest, ComponentsReadFromSceneData) {
  // The null config checks that a list entry loads without its nested record. Only openTime is
  // given for the DungeonObject.
  Load(R"({"objects": [{"name": "Unit", "components": [
    {"type": "Animator"},
    {"type": "BattleSkillActionManager", "fields": {"action": {"List": [{"skillID": 7, "config": null}]}}},
    {"type": "BattleBasicConfig"}, {"type": "DungeonObject", "fields": {"openTime": 2}}]}]})");
  Run(R"lua(
    local go = Engine.GameObject.Find('Unit')
    mgr = go:GetComponent('BattleSkillActionManager')
    basic = go:GetComponent('BattleBasicConfig')
    dungeon = go:GetComponent('DungeonObject')
  )lua");
  EXPECT_EQ(Eval<int>("mgr.action.List:get_Item(0).skillID"), 7);
  // bodyRadius and radius are not in the scene data, so these are the components' defaults.
  EXPECT_FLOAT_EQ(Eval<float>("basic.bodyRadius"), 1);
  EXPECT_FLOAT_EQ(Eval<float>("dungeon.radius"), 0.5f);
  EXPECT_FLOAT_EQ(Eval<float>("dungeon.openTime"), 2);
}

TEST_F(BattleSkillRecordsScriptTest, HelperErrorsReachTheScript) {
  // The helpers differ on nil: the first two calls raise an error, while HideAllChildren and
  // ShowStoneEffect accept it quietly. Scripts may rely on either, so both are held here.
  EXPECT_NE(Error("BattleHelper.PlayFlashColorComponent(nil)").find("BattleHelper.PlayFlashColorComponent: the object is nil"),
            std::string::npos);
  EXPECT_NE(Error("BattleHelper.ShowOnlyMainModel(nil)"), "");
  EXPECT_EQ(Error("BattleHelper.HideAllChildren(nil); BattleHelper.ShowStoneEffect(nil); BattleHelper.ShakeCamera(1, 1, 0, 0)"),
            "");
  // The metamethod is called by name because Lua's own == on two nils would not reach it.
  EXPECT_TRUE(Eval<bool>("BattleHelper.__eq(nil, nil)"));
}

}  // namespace
