/*
 * Binds the battle helper functions, skill records, enums and list holders to Lua through
 * ModuleBuilder. A Register call copies the builder it is given, opens one library, class or enum,
 * chains the members onto it and closes the chain with End; the two typed list holders do this
 * through RegisterHolder. Plain fields are bound by member pointer, so scripts reach the C++
 * member directly, while timeline fields go through getter and setter functions because a write
 * has to store a copy. No state is kept here between registrations.
 */
#include "world/BattleSkillRecordsWrap.h"

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "world/BattleHelper.h"
#include "world/BattleSkillRecords.h"

namespace {

using engine::lua::ModuleBuilder;
using engine::TimelineAsset;

// A timeline read from a field, and one set from a script: a copy sharing its tracks, so a
// mute reaches every holder (as the director does).
TimelineAsset* TimelineOf(const std::shared_ptr<TimelineAsset>& held) { return held.get(); }
// Null empties the field. After a write the field holds its own copy, so reading it back gives a
// different pointer from the one passed in, though both share tracks.
void SetTimeline(std::shared_ptr<TimelineAsset>& held, TimelineAsset* asset) {
  // Writing back what was just read, as in c.timelineAsset = c.timelineAsset, must not copy again:
  // it would replace the held object and drop this field's share of it.
  if (asset == held.get()) return;
  held = asset ? asset->Copy() : nullptr;
}

// The field is a template argument, so each instantiation is an ordinary function with no captured
// state, which Var can take by address. GetTimeline<&C::hitTimelineAsset>(c) reads
// c.hitTimelineAsset and leaves ownership with the config.
template <std::shared_ptr<TimelineAsset> BattleTimelineConfig::*Field>
TimelineAsset* GetTimeline(BattleTimelineConfig& c) {
  return TimelineOf(c.*Field);
}
// Writes through SetTimeline, so giving one asset to two fields leaves two separate copies, each
// owned by its own field, over the same tracks.
template <std::shared_ptr<TimelineAsset> BattleTimelineConfig::*Field>
void PutTimeline(BattleTimelineConfig& c, TimelineAsset* asset) {
  SetTimeline(c.*Field, asset);
}

// The templates above accept only members of BattleTimelineConfig, so the single timeline of an
// action config has its own pair of functions with the same copy rule on writing.
TimelineAsset* ConfigTimeline(BattleSkillActionConfig& c) { return TimelineOf(c.timelineAsset); }
void SetConfigTimeline(BattleSkillActionConfig& c, TimelineAsset* asset) { SetTimeline(c.timelineAsset, asset); }

// Ownership moves into the AssetStore with the unique_ptr, and the script gets only the raw
// pointer that Adopt returns. This is why the class binds a "New" function instead of using the
// builder's New().
BattleSkillActionConfig* NewConfig() {
  return engine::AssetStore::Adopt(std::make_unique<BattleSkillActionConfig>());
}

}  // namespace

// The incoming builder is const, so the chain starts from a local, non-const copy. The other
// registrations follow the same pattern.
void BattleHelperWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // A library has no bound C++ type or base, so "__eq" is added by hand at the end of the chain
  // instead of coming with a component class.
  m.Library("BattleHelper")
      .Func("PlayFlashColorComponent", &BattleHelper::PlayFlashColorComponent)
      .Func("ResetHeroModel", &BattleHelper::ResetHeroModel)
      .Func("HideAllChildren", &BattleHelper::HideAllChildren)
      .Func("ShowOnlyMainModel", &BattleHelper::ShowOnlyMainModel)
      .Func("ShowAndResetModel", &BattleHelper::ShowAndResetModel)
      .Func("ShowStoneEffect", &BattleHelper::ShowStoneEffect)
      .Func("HideStoneEffect", &BattleHelper::HideStoneEffect)
      .Func("ShakeCamera", &BattleHelper::ShakeCamera)
      .Func("TurnTimelineAssetMute", &BattleHelper::TurnTimelineAssetMute)
      .Func("TurnTimelineAssetMuteOfGameObject", &BattleHelper::TurnTimelineAssetMuteOfGameObject)
      // The engine's object equality, the one every bound class shares.
      .Func("__eq", [](engine::Object* a, engine::Object* b) { return engine::ObjectEquals(a, b); })
      .End();
}

void DungeonObjectWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // Behaviour is named as the base and the chain has no New: as a component, the object belongs to
  // a GameObject and is not built on its own by a script.
  m.Class<DungeonObject, engine::Behaviour>("DungeonObject")
      .Var("openTime", &DungeonObject::openTime)
      .Var("radius", &DungeonObject::radius)
      .End();
}

void MODEL_VIRTUAL_POINTWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // Names are paired with enumerators by hand. An enumerator added in C++ stays unknown to scripts
  // until it gets a Value entry here.
  m.Enum<MODEL_VIRTUAL_POINT>("MODEL_VIRTUAL_POINT")
      .Value("FOOT", MODEL_VIRTUAL_POINT::FOOT)
      .Value("BODY", MODEL_VIRTUAL_POINT::BODY)
      .Value("HEAD", MODEL_VIRTUAL_POINT::HEAD)
      .End();
}

void BattleSkillActionManagerWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  m.Class<BattleSkillActionManager, engine::Behaviour>("BattleSkillActionManager")
      .Var("action", &BattleSkillActionManager::action)
      .End();
}

void ReorderableBattleSkillActionWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // Adds only construction. The "List" member is bound on the base,
  // ReorderableList<BattleSkillAction>, by RegisterHolder at the end of the file.
  m.Class<ReorderableBattleSkillAction, Pelkar::UI::ReorderableList<BattleSkillAction>>("ReorderableBattleSkillAction")
      .New()
      .End();
}

void BattleSkillActionWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  m.Class<BattleSkillAction>("BattleSkillAction")
      .New()
      .Var("skillID", &BattleSkillAction::skillID)
      .Var("config", &BattleSkillAction::config)
      .End();
}

// Each "has" flag and the record beside it are separate members: assigning timelineAsset or
// shakeConfig does not raise hasTimeline or hasCameraShake, so a script sets both. The record
// fields can be null, as effectConfigDamage is when the asset data leaves it out.
void BattleSkillActionConfigWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  using C = BattleSkillActionConfig;
  // The scriptable-asset type is not one of the engine classes the scripts see.
  m.Class<C, engine::Object>("BattleSkillActionConfig")
      .Func("New", &NewConfig)
      .Var("keyPointDelay", &C::keyPointDelay)
      .Var("forceLookTarget", &C::forceLookTarget)
      .Var("keyPointOffset", &C::keyPointOffset)
      .Var("duration", &C::duration)
      .Var("hasTimeline", &C::hasTimeline)
      .Var("timelineAsset", &ConfigTimeline, &SetConfigTimeline)
      .Var("hasEffectDamage", &C::hasEffectDamage)
      .Var("effectConfigDamage", &C::effectConfigDamage)
      .Var("hasEffectHeal", &C::hasEffectHeal)
      .Var("effectConfigHeal", &C::effectConfigHeal)
      .Var("hasWeapon", &C::hasWeapon)
      .Var("weaponConfig", &C::weaponConfig)
      .Var("hasLocationChange", &C::hasLocationChange)
      .Var("locationConfig", &C::locationConfig)
      .Var("hasCameraShake", &C::hasCameraShake)
      .Var("shakeConfig", &C::shakeConfig)
      .End();
}

// All four effect records stay visible whatever effectType says; the binding does not check that
// the chosen one is filled. ON_LINE has no record of its own in this table. The weapons field is a
// holder, so its elements are reached through weapons.List.
void BattleSkillWeaponConfigWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  using C = BattleSkillWeaponConfig;
  m.Class<C>("BattleSkillWeaponConfig")
      .New()
      .Var("name", &C::name)
      .Var("effectType", &C::effectType)
      .Var("onTarget", &C::onTarget)
      .Var("onPos", &C::onPos)
      .Var("onTargetOne2Multi", &C::onTargetOne2Multi)
      .Var("onTargetChain", &C::onTargetChain)
      .Var("weapons", &C::weapons)
      .Var("hitEffect", &C::hitEffect)
      .Var("fixedDuration", &C::fixedDuration)
      .End();
}

void ReorderableBattleSkillWeaponWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // As with the action list, the elements come from the base class registration, so a change to
  // how "List" is bound belongs in RegisterHolder.
  m.Class<ReorderableBattleSkillWeapon, Pelkar::UI::ReorderableList<BattleSkillWeapon>>("ReorderableBattleSkillWeapon")
      .New()
      .End();
}

void BattleSkillWeaponWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  using C = BattleSkillWeapon;
  // The weaponType field is bound as the enum itself, with no conversion to int; its script names
  // come from the BATTLE_SKILL_WEAPON_TYPE registration.
  m.Class<C>("BattleSkillWeapon")
      .New()
      .Var("weaponType", &C::weaponType)
      .Var("name", &C::name)
      .Var("delay", &C::delay)
      .Var("duration", &C::duration)
      .Var("launchPoint", &C::launchPoint)
      .Var("curveName", &C::curveName)
      .Var("hitEffect", &C::hitEffect)
      .End();
}

// Asset records store these as numbers, for example 1 for BEZIER, so renumbering the C++ enum
// changes the meaning of existing data even if the names here stay the same.
void BATTLE_SKILL_WEAPON_TYPEWrap::Register(const ModuleBuilder& module) {
  using E = BATTLE_SKILL_WEAPON_TYPE;
  ModuleBuilder m = module;
  m.Enum<E>("BATTLE_SKILL_WEAPON_TYPE")
      .Value("STRAIGHT", E::STRAIGHT)
      .Value("BEZIER", E::BEZIER)
      .Value("LENGTH_EXTENSION", E::LENGTH_EXTENSION)
      .Value("LENGTH_LOOP", E::LENGTH_LOOP)
      .Value("REVERSE_STRAIGHT", E::REVERSE_STRAIGHT)
      .Value("REVERSE_BEZIER", E::REVERSE_BEZIER)
      .Value("CUSTOM", E::CUSTOM)
      .End();
}

void BattleSkillShakeConfigWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  using C = BattleSkillShakeConfig;
  m.Class<C>("BattleSkillShakeConfig")
      .New()
      .Var("shiftTime", &C::shiftTime)
      .Var("magnitude", &C::magnitude)
      .Var("roughness", &C::roughness)
      .Var("fadeInTime", &C::fadeInTime)
      .Var("fadeOutTime", &C::fadeOutTime)
      .End();
}

void BattleSkillLocationConfigWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  using C = BattleSkillLocationConfig;
  // Here paragraphs is the list itself, without a holder and its "List" step as in the weapon
  // config. When asset data does not mention lockRotation, it is true.
  m.Class<C>("BattleSkillLocationConfig")
      .New()
      .Var("paragraphs", &C::paragraphs)
      .Var("lookForward", &C::lookForward)
      .Var("lockRotation", &C::lockRotation)
      .Var("locationType", &C::locationType)
      .Var("specPos", &C::specPos)
      .Var("reservedDistance", &C::reservedDistance)
      .End();
}

void BATTLE_SKILL_LOCATION_TYPEWrap::Register(const ModuleBuilder& module) {
  using E = BATTLE_SKILL_LOCATION_TYPE;
  ModuleBuilder m = module;
  // ON_TARGET and ON_POS also exist in BATTLE_SKILL_EFFECT_TYPE, but the two are separate types,
  // so a number from one must not be read as the other.
  m.Enum<E>("BATTLE_SKILL_LOCATION_TYPE")
      .Value("ON_TARGET", E::ON_TARGET)
      .Value("ON_POS", E::ON_POS)
      .Value("ON_FIRST_TARGET_POS", E::ON_FIRST_TARGET_POS)
      .End();
}

void BattleSkillEffectConfigWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  using C = BattleSkillEffectConfig;
  // Carries records for the on-target and on-position cases only; the one-to-many and chain
  // records are bound on BattleSkillWeaponConfig.
  m.Class<C>("BattleSkillEffectConfig")
      .New()
      .Var("name", &C::name)
      .Var("delay", &C::delay)
      .Var("effectType", &C::effectType)
      .Var("onTarget", &C::onTarget)
      .Var("onPos", &C::onPos)
      .End();
}

void BATTLE_SKILL_EFFECT_TYPEWrap::Register(const ModuleBuilder& module) {
  using E = BATTLE_SKILL_EFFECT_TYPE;
  ModuleBuilder m = module;
  // The order of the entries does not give the numbers: ON_POS comes second, yet asset data writes
  // it as 2, not 1. The values come from the C++ enum.
  m.Enum<E>("BATTLE_SKILL_EFFECT_TYPE")
      .Value("ON_TARGET", E::ON_TARGET)
      .Value("ON_POS", E::ON_POS)
      .Value("ON_TARGET_ONE2MULTI", E::ON_TARGET_ONE2MULTI)
      .Value("ON_TARGET_CHAIN", E::ON_TARGET_CHAIN)
      .Value("ON_LINE", E::ON_LINE)
      .End();
}

void BattleSkillEffectOnTargetWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  m.Class<BattleSkillEffectOnTarget>("BattleSkillEffectOnTarget")
      .New()
      .Var("launchPoint", &BattleSkillEffectOnTarget::launchPoint)
      .End();
}

void BattleSkillEffectOnPosWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  m.Class<BattleSkillEffectOnPos>("BattleSkillEffectOnPos").New().Var("position", &BattleSkillEffectOnPos::position).End();
}

void BattleSkillEffectOnTargetOne2MultiWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  m.Class<BattleSkillEffectOnTargetOne2Multi>("BattleSkillEffectOnTargetOne2Multi")
      .New()
      .Var("launchPoint", &BattleSkillEffectOnTargetOne2Multi::launchPoint)
      .Var("interval", &BattleSkillEffectOnTargetOne2Multi::interval)
      .End();
}

void BattleSkillEffectOnTargetChainWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // Has the same single field as BattleSkillEffectOnTarget but shares no registered base with it,
  // so a field meant for both must be bound in both.
  m.Class<BattleSkillEffectOnTargetChain>("BattleSkillEffectOnTargetChain")
      .New()
      .Var("launchPoint", &BattleSkillEffectOnTargetChain::launchPoint)
      .End();
}

void BattleTimelineConfigWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  using C = BattleTimelineConfig;
  // The getter and setter of an entry must name the same member. All six fields have one type, so
  // a mismatched pair would still compile and then read one timeline while writing another.
  m.Class<C, engine::Behaviour>("BattleTimelineConfig")
      .Var("deadTimelineAsset", &GetTimeline<&C::deadTimelineAsset>, &PutTimeline<&C::deadTimelineAsset>)
      .Var("hitTimelineAsset", &GetTimeline<&C::hitTimelineAsset>, &PutTimeline<&C::hitTimelineAsset>)
      .Var("reviveTimelineAsset", &GetTimeline<&C::reviveTimelineAsset>, &PutTimeline<&C::reviveTimelineAsset>)
      .Var("hitTimelineAsset2", &GetTimeline<&C::hitTimelineAsset2>, &PutTimeline<&C::hitTimelineAsset2>)
      .Var("reserveTimelineAsset1", &GetTimeline<&C::reserveTimelineAsset1>, &PutTimeline<&C::reserveTimelineAsset1>)
      .Var("reserveTimelineAsset2", &GetTimeline<&C::reserveTimelineAsset2>, &PutTimeline<&C::reserveTimelineAsset2>)
      .End();
}

void BattleBasicConfigWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  m.Class<BattleBasicConfig, engine::Behaviour>("BattleBasicConfig").Var("bodyRadius", &BattleBasicConfig::bodyRadius).End();
}

void ReorderableListBaseWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // The common base that RegisterHolder names for its typed holders; it exposes no elements
  // itself, since "List" depends on the element type.
  m.Class<Pelkar::UI::ReorderableListBase>("ReorderableListBase").New().End();
}

namespace {
// Binds one ReorderableList<T>. The script name is passed in because the template type has angle
// brackets, which a Lua identifier cannot contain.
template <class T>
void RegisterHolder(const ModuleBuilder& module, const char* name) {
  using H = Pelkar::UI::ReorderableList<T>;
  ModuleBuilder m = module;
  m.Class<H, Pelkar::UI::ReorderableListBase>(name).New().Var("List", &H::List).End();
}
}  // namespace

void ReorderableList_BattleSkillActionWrap::Register(const ModuleBuilder& module) {
  // This is the base class that ReorderableBattleSkillAction names, so scripts reach that type's
  // "List" through this registration.
  RegisterHolder<BattleSkillAction>(module, "ReorderableList_BattleSkillAction");
}
void ReorderableList_BattleSkillWeaponWrap::Register(const ModuleBuilder& module) {
  RegisterHolder<BattleSkillWeapon>(module, "ReorderableList_BattleSkillWeapon");
}
