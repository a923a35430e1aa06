// Scene-data conversions the world components share: value records written as JSON objects of
// their fields, and lists that may be absent (null) rather than empty.
//
//   struct Entry {
//     std::string name;  engine::Vector3 position;
//     static constexpr auto Fields() {
//       return std::make_tuple(world::F("name", &Entry::name), world::F("position", &Entry::position));
//     }
//   };
//   // {"name": "a", "position": [1, 2, 3]}; std::optional<std::vector<Entry>> reads null as absent.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/FieldTraits.h"

namespace world {

template <class R, class M>
struct FieldRef {
  const char* name;
  M R::*member;
};
template <class R, class M>
constexpr FieldRef<R, M> F(const char* name, M R::*member) {
  return {name, member};
}

// Two 32-bit integers (a texture size): {"x": 512, "y": 256}.
struct Size2i {
  int x = 0;
  int y = 0;
  static constexpr auto Fields() { return std::make_tuple(F("x", &Size2i::x), F("y", &Size2i::y)); }
};

template <class T, class = void>
inline constexpr bool kIsRecord = false;
template <class T>
inline constexpr bool kIsRecord<T, std::void_t<decltype(T::Fields())>> = true;

}  // namespace world

namespace engine {

template <class R>
struct FieldTraits<R, std::enable_if_t<world::kIsRecord<R>>> {
  static nlohmann::json ToJson(const R& r, FieldContext& ctx) {
    nlohmann::json j = nlohmann::json::object();
    std::apply([&](const auto&... f) { ((j[f.name] = ToJsonOf(r.*(f.member), ctx)), ...); }, R::Fields());
    return j;
  }
  // Fields left out keep their defaults.
  static std::string FromJson(const nlohmann::json& j, R& r, FieldContext& ctx) {
    if (!j.is_object()) return "object expected";
    std::string error;
    std::apply(
        [&](const auto&... f) {
          (([&] {
             if (!error.empty() || !j.contains(f.name)) return;
             std::string e = FromJsonOf(j[f.name], r.*(f.member), ctx);
             if (!e.empty()) error = std::string(f.name) + ": " + e;
           }()),
           ...);
        },
        R::Fields());
    return error;
  }

 private:
  template <class M>
  static nlohmann::json ToJsonOf(const M& m, FieldContext& ctx) {
    return FieldTraits<M>::ToJson(m, ctx);
  }
  template <class M>
  static std::string FromJsonOf(const nlohmann::json& j, M& m, FieldContext& ctx) {
    return FieldTraits<M>::FromJson(j, m, ctx);
  }
};

template <class T>
struct FieldTraits<std::optional<T>> {
  static nlohmann::json ToJson(const std::optional<T>& v, FieldContext& ctx) {
    return v ? FieldTraits<T>::ToJson(*v, ctx) : nlohmann::json(nullptr);
  }
  static std::string FromJson(const nlohmann::json& j, std::optional<T>& v, FieldContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return {};
    }
    T value{};
    std::string error = FieldTraits<T>::FromJson(j, value, ctx);
    if (error.empty()) v = std::move(value);
    return error;
  }
};

}  // namespace engine
