// Fixtures shared by the animation tests: a receiver of calls by name and clip builders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine::anim_testing {

// Records the texts its "OnHit" method gets.
class HitLog : public Behaviour {
 public:
  void OnHit(const std::string& text) { calls.push_back(text); }
  std::vector<std::string> calls;

  static void Register() { ComponentType::Register<HitLog>("HitLog").Method("OnHit", &HitLog::OnHit); }
};

inline void SetUpTypes() {
  UiComponentTypes::RegisterAll();
  AnimationAssets::Install();
  HitLog::Register();
}

// A clip moving path's local position x from 0 to 10 over one second (linear keys).
inline nlohmann::json MoveX(const std::string& name, const std::string& path = "", const char* wrap = "once",
                            float to = 10) {
  return {{"name", name},
          {"wrapMode", wrap},
          {"curves",
           {{{"path", path}, {"type", "Transform"}, {"property", "localPosition.x"},
             {"keys", {{0, 0, to, to}, {1, to, to, to}}}}}}};
}

inline std::shared_ptr<AnimationClip> Clip(const nlohmann::json& doc) {
  std::string error;
  auto clip = AnimationClip::FromJson(doc, doc.value("name", "clip"), error);
  if (!clip) throw std::runtime_error(error);
  return clip;
}

}  // namespace engine::anim_testing
