// Registrations of the battle helper, the skill records, their holders and lists, one per
// row of the binding table (the three holder classes go into "Pelkar.UI").
#pragma once

#include "engine/lua/Lua.h"

// Like the other structs here, this is only a named place for a static Register; there is no
// instance or state, and the caller's builder is taken by const reference.
struct BattleHelperWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct DungeonObjectWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
// Where the bound type is spelled in capitals, the struct keeps that spelling and adds Wrap, so
// the C++ name and the script name can be matched by eye.
struct MODEL_VIRTUAL_POINTWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillActionManagerWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct ReorderableBattleSkillActionWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillActionWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
// Scripts create this class through a function that gives the object to the AssetStore, unlike the
// plain records, which use the builder's New().
struct BattleSkillActionConfigWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillWeaponConfigWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
// Derived list type; its elements are bound by ReorderableList_BattleSkillWeaponWrap.
struct ReorderableBattleSkillWeaponWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillWeaponWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BATTLE_SKILL_WEAPON_TYPEWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillShakeConfigWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillLocationConfigWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BATTLE_SKILL_LOCATION_TYPEWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillEffectConfigWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BATTLE_SKILL_EFFECT_TYPEWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillEffectOnTargetWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillEffectOnPosWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillEffectOnTargetOne2MultiWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleSkillEffectOnTargetChainWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
// Its timeline fields copy on assignment, so a script should not expect to read back the same
// object it wrote.
struct BattleTimelineConfigWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct BattleBasicConfigWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
// Base of both typed holders below.
struct ReorderableListBaseWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
// Shares one template with the weapon holder, so the two expose the same members and differ only
// in element type and script name.
struct ReorderableList_BattleSkillActionWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
struct ReorderableList_BattleSkillWeaponWrap {
  static void Register(const engine::lua::ModuleBuilder& module);
};
