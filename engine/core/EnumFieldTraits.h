// Scene-data traits for enumerations: the number must name one of the values.
//
//   template <> struct engine::FieldTraits<RenderMode> : engine::EnumFieldTraits<RenderMode, 2> {};
//   // "renderMode": 7 now fails the load with "integer from 0 to 2 expected"
#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"

namespace engine {

// For enumerations numbered 0 to kMax without gaps.
template <class E, int kMax>
struct EnumFieldTraits {
  static_assert(std::is_enum_v<E>);
  static nlohmann::json ToJson(E v, FieldContext&) { return static_cast<int>(v); }
  static std::string FromJson(const nlohmann::json& j, E& v, FieldContext& ctx) {
    int n = 0;
    std::string error = FieldTraits<int>::FromJson(j, n, ctx);
    if (!error.empty() || n < 0 || n > kMax)
      return "integer from 0 to " + std::to_string(kMax) + " expected";
    v = static_cast<E>(n);
    return {};
  }
};

}  // namespace engine
