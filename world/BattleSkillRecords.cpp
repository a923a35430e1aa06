// Scene-data descriptions of the skill records and components.
#include "world/BattleSkillRecords.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"

// Pairs each scene-data name with its member. A field added to the class needs a line here as well
// to take part in the scene data, and changing a string changes the key under which existing
// assets hold the value. The flags and the records they go with are separate entries, so neither
// implies the other.
void BattleSkillActionConfig::DescribeFields(engine::RecordFields<BattleSkillActionConfig>& f) {
  f.Field("keyPointDelay", &BattleSkillActionConfig::keyPointDelay)
      .Field("forceLookTarget", &BattleSkillActionConfig::forceLookTarget)
      .Field("keyPointOffset", &BattleSkillActionConfig::keyPointOffset)
      .Field("duration", &BattleSkillActionConfig::duration)
      .Field("hasTimeline", &BattleSkillActionConfig::hasTimeline)
      .Field("timelineAsset", &BattleSkillActionConfig::timelineAsset)
      .Field("hasEffectDamage", &BattleSkillActionConfig::hasEffectDamage)
      .Field("effectConfigDamage", &BattleSkillActionConfig::effectConfigDamage)
      .Field("hasEffectHeal", &BattleSkillActionConfig::hasEffectHeal)
      .Field("effectConfigHeal", &BattleSkillActionConfig::effectConfigHeal)
      .Field("hasWeapon", &BattleSkillActionConfig::hasWeapon)
      .Field("weaponConfig", &BattleSkillActionConfig::weaponConfig)
      .Field("hasLocationChange", &BattleSkillActionConfig::hasLocationChange)
      .Field("locationConfig", &BattleSkillActionConfig::locationConfig)
      .Field("hasCameraShake", &BattleSkillActionConfig::hasCameraShake)
      .Field("shakeConfig", &BattleSkillActionConfig::shakeConfig);
}

// The skill number and the staging are described separately; the staging's own fields belong to
// BattleSkillActionConfig's description.
void BattleSkillAction::DescribeFields(engine::RecordFields<BattleSkillAction>& f) {
  f.Field("skillID", &BattleSkillAction::skillID).Field("config", &BattleSkillAction::config);
}

// The size is fixed at 15 here and in the header's declaration, so a new row means changing both.
// More rows than that would not compile, and fewer would leave entries with null strings. Owner
// and field are plain text: renaming a member does not update them.
const BattleFieldTooltip kBattleFieldTooltips[15] = {
    {"BattleBasicConfig", "bodyRadius", "idle状态下模型向前的距离"},
    {"BattleSkillActionConfig", "keyPointDelay", "如果是近战，则是受击点时间, 如果是远程，则是导弹落地的时间"},
    {"BattleSkillActionConfig", "forceLookTarget", "是否朝向目标由是否发射导弹等决定，但技能本身可以强制朝向目标"},
    {"BattleSkillActionConfig", "duration", "持续时间，持续时间到达之后进入下一个技能链"},
    {"BattleSkillActionConfig", "hasTimeline", "是否有timeline配置的攻击动作"},
    {"BattleSkillActionConfig", "hasEffectDamage", "伤害的特效，导弹的特效也配置在这里"},
    {"BattleSkillActionConfig", "hasEffectHeal", "治疗的特效，好的受击特效配置在这里"},
    {"BattleSkillActionConfig", "hasWeapon", "是否有弹道"},
    {"BattleSkillActionConfig", "hasLocationChange", "是否有位移"},
    {"BattleSkillActionConfig", "hasCameraShake", "是否有震屏"},
    {"BattleSkillAction", "config", "具体技能配置"},
    {"BattleSkillEffectConfig", "delay", "特效释放延迟"},
    {"BattleSkillWeapon", "duration", "以30米距离来制作的时长"},
    {"BattleSkillWeaponConfig", "effectType",
     "如果是onTarget，那么导弹的数量取决于目标的数量，如果是onPos, 那么应该发射固定数量的导弹"},
    {"BattleSkillWeaponConfig", "fixedDuration", "导弹是否固定时间"},
};

// Makes the data-asset class and the four component types known to the engine by name. Nothing in
// this code calls it on its own, so it has to run before data using these names is loaded.
void RegisterBattleSkillTypes() {
  // The same string is handed to the ScriptableObject base in the class's constructor; the two
  // must stay equal.
  engine::ScriptableObject::RegisterClass<BattleSkillActionConfig>("BattleSkillActionConfig");
  // The animator is declared as a requirement here, while the class itself holds no reference to
  // one.
  engine::ComponentType::Register<BattleSkillActionManager>("BattleSkillActionManager")
      .Requires<engine::Animator>()
      .Field("action", &BattleSkillActionManager::action);
  engine::ComponentType::Register<BattleTimelineConfig>("BattleTimelineConfig")
      .Field("deadTimelineAsset", &BattleTimelineConfig::deadTimelineAsset)
      .Field("hitTimelineAsset", &BattleTimelineConfig::hitTimelineAsset)
      .Field("reviveTimelineAsset", &BattleTimelineConfig::reviveTimelineAsset)
      .Field("hitTimelineAsset2", &BattleTimelineConfig::hitTimelineAsset2)
      .Field("reserveTimelineAsset1", &BattleTimelineConfig::reserveTimelineAsset1)
      .Field("reserveTimelineAsset2", &BattleTimelineConfig::reserveTimelineAsset2);
  // The radius keeps its in-class default of 1 when no value is set.
  engine::ComponentType::Register<BattleBasicConfig>("BattleBasicConfig")
      .Field("bodyRadius", &BattleBasicConfig::bodyRadius);
  engine::ComponentType::Register<DungeonObject>("DungeonObject")
      .Field("openTime", &DungeonObject::openTime)
      .Field("radius", &DungeonObject::radius);
}
