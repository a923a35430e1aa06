// The skill configuration as a typed data asset: nested records and lists read field by field.
#include "world/BattleSkillRecords.h"

#include <gtest/gtest.h>

#include "world/WorldComponents.h"

namespace {

TEST(BattleSkillRecordsTest, ConfigAssetReadsItsNestedRecords) {
  // Registration comes before MakeTyped, which is given its type by name.
  RegisterWorldComponents();
  const nlohmann::json record = {
      {"keyPointDelay", 0.4},
      {"hasCameraShake", true},
      {"shakeConfig", {{"magnitude", 2}, {"fadeOutTime", 0.5}}},
      {"weaponConfig",
       {{"effectType", 2}, {"weapons", {{"List", {{{"name", "arrow"}, {"weaponType", 1}}}}}}}},
      {"locationConfig", {{"paragraphs", {{{"delay", 0.1}, {"duration", 1}}}}, {"locationType", 2}}}};
  std::string error;
  bool typed = false;
  auto asset = engine::ScriptableObject::MakeTyped("Slash.asset", "BattleSkillActionConfig", record, error, &typed);
  // Stops here on failure and prints the loader's message, since the checks below dereference the
  // asset.
  ASSERT_TRUE(asset) << error;
  auto* config = dynamic_cast<BattleSkillActionConfig*>(asset.get());
  ASSERT_NE(config, nullptr);
  EXPECT_FLOAT_EQ(config->keyPointDelay, 0.4f);
  EXPECT_FLOAT_EQ(config->shakeConfig->magnitude, 2);
  EXPECT_EQ(config->weaponConfig->effectType, BATTLE_SKILL_EFFECT_TYPE::ON_POS);
  // The weapons array sits under a "List" key, matching the holder type, and the number 1 becomes
  // BEZIER.
  EXPECT_EQ(config->weaponConfig->weapons->List->at(0)->weaponType, BATTLE_SKILL_WEAPON_TYPE::BEZIER);
  EXPECT_EQ(config->locationConfig->paragraphs->size(), 1u);
  // The record has no lockRotation key, so this checks the default, true.
  EXPECT_TRUE(config->locationConfig->lockRotation);
  // A nested record missing from the data stays null and is not created empty.
  EXPECT_EQ(config->effectConfigDamage, nullptr);

  // A misspelled key one level down must fail the whole asset, and the error must name that key.
  EXPECT_FALSE(engine::ScriptableObject::MakeTyped("Bad.asset", "BattleSkillActionConfig",
                                                   {{"shakeConfig", {{"magnitud", 2}}}}, error, &typed));
  EXPECT_NE(error.find("magnitud"), std::string::npos) << error;
}

}  // namespace
