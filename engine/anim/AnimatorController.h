// The state machine an animator runs: layers of states playing clips, parameters, and
// transitions with conditions, exit times and cross-fade durations.
//
//   std::string error;
//   auto controller = engine::AnimatorController::FromJson(doc, "Hero.controller", error);
//   controller->layers()[0].states[0].name;   // "idle"
//   engine::AnimatorController::StringToHash("idle");   // CRC-32 of the name, signed
// The data format is in docs/animation.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = -1;  // index into the parameters
  float threshold = 0;
};

struct AnimatorStateTransition {
  int from = -1;  // state index, -1 for any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalised time of the source
  float duration = 0;   // seconds of cross-fade
};

struct AnimatorStateData {
  std::string name;
  int shortNameHash = 0;
  int fullPathHash = 0;  // of "Layer.State"
  int clip = -1;         // index into the controller's clips, -1 for none
  float speed = 1;
};

struct AnimatorLayerData {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorStateTransition> transitions;  // any-state ones first, then in data order
};

class AnimatorController : public Object {
 public:
  explicit AnimatorController(std::string name = {}) : Object(std::move(name)) {}

  // nullptr and error (naming asset) for unknown keys, states, parameters or bad clips.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& asset,
                                                      std::string& error);
  nlohmann::json ToJson() const { return m_source; }
  std::shared_ptr<AnimatorController> Copy() const;
  // The same content into out (which keeps its identity).
  void CopyTo(AnimatorController& out) const;

  // CRC-32 of the UTF-8 name, as a signed 32-bit integer.
  static int StringToHash(std::string_view name);

  const std::vector<AnimatorLayerData>& layers() const { return m_layers; }
  const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
  const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return m_clips; }
  int FindParameter(int hash) const;

 private:
  std::vector<AnimatorLayerData> m_layers;
  std::vector<AnimatorControllerParameter> m_parameters;
  std::vector<std::shared_ptr<AnimationClip>> m_clips;
  nlohmann::json m_source;
};

}  // namespace engine
