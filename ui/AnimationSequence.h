// Drives the SeqAnimator on its object through timed steps, for ever, optionally moving the
// object from one local position to another during a step.
//
//   scene data: {"type": "AnimationSequence", "fields": {"steps": [
//     {"animationName": "walk", "style": 1, "time": 2, "move": true, "from": [0, 0, 0], "to": [5, 0, 0]},
//     {"animationName": "idle", "style": 1, "time": 1}]}}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "ui/SeqAnimStyle.h"

class SeqAnimator;

struct AnimationStep {
  std::string animationName;
  SeqAnimStyle style = SeqAnimStyle::Once;
  float time = 0;
  bool move = false;
  engine::Vector3 from;
  engine::Vector3 to;
};

class AnimationSequence : public engine::Behaviour {
 public:
  std::vector<AnimationStep> steps;
  int curStepIdx = -1;
  AnimationStep curStep;
  float curStepTime = 0;
  float curStepMaxTime = 0;
  engine::Handle<SeqAnimator> sa;

  void GoToNextStep();

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;
};

namespace engine {

template <>
struct FieldTraits<AnimationStep> {
  static nlohmann::json ToJson(const AnimationStep& s, FieldContext& ctx) {
    return {{"animationName", s.animationName}, {"style", static_cast<int>(s.style)},
            {"time", s.time},                   {"move", s.move},
            {"from", FieldTraits<Vector3>::ToJson(s.from, ctx)},
            {"to", FieldTraits<Vector3>::ToJson(s.to, ctx)}};
  }
  static std::string FromJson(const nlohmann::json& j, AnimationStep& s, FieldContext& ctx) {
    if (!j.is_object()) return "object expected";
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string error;
      if (it.key() == "animationName") error = FieldTraits<std::string>::FromJson(*it, s.animationName, ctx);
      else if (it.key() == "style") error = FieldTraits<SeqAnimStyle>::FromJson(*it, s.style, ctx);
      else if (it.key() == "time") error = FieldTraits<float>::FromJson(*it, s.time, ctx);
      else if (it.key() == "move") error = FieldTraits<bool>::FromJson(*it, s.move, ctx);
      else if (it.key() == "from") error = FieldTraits<Vector3>::FromJson(*it, s.from, ctx);
      else if (it.key() == "to") error = FieldTraits<Vector3>::FromJson(*it, s.to, ctx);
      else error = "unknown key";
      if (!error.empty()) return it.key() + ": " + error;
    }
    return {};
  }
};

}  // namespace engine
