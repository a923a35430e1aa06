// The play styles of sprite sequences, a sequence's name with its style, and a sequence's
// sprites; with their scene-data forms.
//
//   Pelkar::SeqAnimationState next{"idle", SeqAnimStyle::Loop};
//   scene data: "style": 2 (PingPong); sprites: {"sprites": ["run_0", "run_1"]}
#pragma once

#include <string>
#include <vector>

#include "engine/assets/SpriteRef.h"
#include "engine/core/EnumFieldTraits.h"

enum class SeqAnimStyle { Once = 0, Loop = 1, PingPong = 2 };

struct SeqAnimationState {
  std::string stateName;
  SeqAnimStyle style = SeqAnimStyle::Once;
};

struct SingleSeqAnimationSprites {
  std::vector<engine::SpriteRef> sprites;
};

namespace engine {

template <>
struct FieldTraits<SeqAnimStyle> : EnumFieldTraits<SeqAnimStyle, 2> {};

template <>
struct FieldTraits<SingleSeqAnimationSprites> {
  static nlohmann::json ToJson(const SingleSeqAnimationSprites& s, FieldContext& ctx) {
    return {{"sprites", FieldTraits<std::vector<SpriteRef>>::ToJson(s.sprites, ctx)}};
  }
  static std::string FromJson(const nlohmann::json& j, SingleSeqAnimationSprites& s, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("sprites")) return "object with sprites expected";
    return FieldTraits<std::vector<SpriteRef>>::FromJson(j["sprites"], s.sprites, ctx);
  }
};

}  // namespace engine
