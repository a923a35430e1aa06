// One leg of a tween path: the wait before it, its duration and its curve.
//
//   auto leg = std::make_shared<Pelkar::UI::TweenPathParagraph>();
//   leg->delay = 0.5f; leg->duration = 1;
//   path->SetParagraphs(std::make_shared<Pelkar::UI::TweenPathParagraph::List>(1, leg));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "engine/math/AnimationCurve.h"
#include "ui/ClosedList.h"

namespace Pelkar::UI {

class TweenPathParagraph {
 public:
  // A path's legs, shared with whoever handed them over.
  using List = ClosedList<TweenPathParagraph>;

  virtual ~TweenPathParagraph() = default;

  float delay = 0;
  float duration = 0;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

}  // namespace Pelkar::UI

namespace engine {

// A leg in scene data: {"delay": 0.5, "duration": 1, "animationCurve": [[0, 0, 1, 1], [1, 1, 1, 1]]}.
template <>
struct FieldTraits<std::shared_ptr<Pelkar::UI::TweenPathParagraph>> {
  static nlohmann::json ToJson(const std::shared_ptr<Pelkar::UI::TweenPathParagraph>& p, FieldContext& ctx) {
    if (!p) return nullptr;
    return {{"delay", p->delay},
            {"duration", p->duration},
            {"animationCurve", FieldTraits<AnimationCurve>::ToJson(p->animationCurve, ctx)}};
  }
  static std::string FromJson(const nlohmann::json& j, std::shared_ptr<Pelkar::UI::TweenPathParagraph>& p,
                              FieldContext& ctx) {
    if (!j.is_object()) return "object with delay, duration and animationCurve expected";
    auto leg = std::make_shared<Pelkar::UI::TweenPathParagraph>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string error;
      if (it.key() == "delay") error = FieldTraits<float>::FromJson(*it, leg->delay, ctx);
      else if (it.key() == "duration") error = FieldTraits<float>::FromJson(*it, leg->duration, ctx);
      else if (it.key() == "animationCurve") error = FieldTraits<AnimationCurve>::FromJson(*it, leg->animationCurve, ctx);
      else error = "unknown key \"" + it.key() + "\"";
      if (!error.empty()) return it.key() + ": " + error;
    }
    p = std::move(leg);
    return {};
  }
};

}  // namespace engine
