// One action of a battle skill: a record the skill lists hold (its fields come with the
// skill configuration records).
//
//   auto action = std::make_shared<BattleSkillAction>();
#pragma once

class BattleSkillAction {
 public:
  virtual ~BattleSkillAction() = default;
};
