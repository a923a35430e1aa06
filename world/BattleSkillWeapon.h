// One weapon of a battle skill: a record the skill lists hold (its fields come with the skill
// configuration records).
//
//   auto weapon = std::make_shared<BattleSkillWeapon>();
#pragma once

class BattleSkillWeapon {
 public:
  virtual ~BattleSkillWeapon() = default;
};
