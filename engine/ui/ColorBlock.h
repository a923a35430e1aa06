// The tints a selectable shows in each of its states.
//
//   engine::ColorBlock colors = engine::ColorBlock::defaultColorBlock();
//   colors.disabledColor;     // (0.784, 0.784, 0.784, 0.502)
// In scene data: {"normalColor": [1, 1, 1], "disabledColor": [0.5, 0.5, 0.5, 0.5], ...};
// keys left out keep their defaults.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  static ColorBlock defaultColorBlock() { return {}; }
  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

template <>
struct FieldTraits<ColorBlock> {
  static nlohmann::json ToJson(const ColorBlock& b, FieldContext& ctx);
  static std::string FromJson(const nlohmann::json& j, ColorBlock& b, FieldContext& ctx);
};

}  // namespace engine
