// Engine value types on the script side: Vector2/3/4, Quaternion, Color and Rect travel by
// value as tables with their class's metatable; the traits live here beside the types.
//
//   ValueTypes::Register(L);                 // global tables Vector3, Color, ... with their members
//   lua: local v = Vector3.New(1, 2, 3)      -- {x=1, y=2, z=3}; v.x = 5 is a plain field write
//   lua: (v + Vector3.up * 2).magnitude      -- 5.0990...; Quaternion.Euler(0, 90, 0) * v
//   (the members are in Lua, in ValueTypesScript.h)
//   Traits<engine::Vector3>::Get(L, 1);      // any table with numeric x, y, z
//   Push(L, engine::Color{1, 0, 0, 1});      // a new table {r=1, g=0, b=0, a=1}
//
// Tables rather than userdata: scripts read and write fields as plain table fields (the
// JIT compiles those, no call into the host per field), can add their own methods to the
// class table, and a copy is the natural value semantics when the host reads it back.
#pragma once

#include <array>
#include <string>

#include "engine/lua/BindingModule.h"
#include "engine/lua/Stack.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::lua {

class ValueTypes {
 public:
  static void Register(lua_State* L);
};

// The kind of the value-type table at idx (None for anything else).
ValueKind ValueKindAt(lua_State* L, int idx);

namespace detail {

// Pushes a table with the kind's metatable (when registered) and the given fields.
void PushValueTable(lua_State* L, ValueKind kind, const char* const* names, const float* values, int n);
// Reads the named numeric fields of the table at idx; false when one is missing.
bool ReadValueTable(lua_State* L, int idx, const char* const* names, float* values, int n);

template <class T, ValueKind K, int N>
struct ValueTraits {
  static constexpr bool kValueLike = true;
  static std::string Name();
  static const std::array<const char*, N>& Fields();
  static void Push(lua_State* L, const T& value) {
    std::array<float, N> v{};
    for (int i = 0; i < N; ++i) v[static_cast<size_t>(i)] = Component(value, i);
    PushValueTable(L, K, Fields().data(), v.data(), N);
  }
  static bool Check(lua_State* L, int idx) {
    std::array<float, N> v{};
    return ReadValueTable(L, idx, Fields().data(), v.data(), N);
  }
  static T Get(lua_State* L, int idx) {
    std::array<float, N> v{};
    if (!ReadValueTable(L, idx, Fields().data(), v.data(), N)) {
      throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
    }
    T out{};
    for (int i = 0; i < N; ++i) Component(out, i) = v[static_cast<size_t>(i)];
    return out;
  }
  static float& Component(T& value, int i);
  static float Component(const T& value, int i) { return Component(const_cast<T&>(value), i); }
};

}  // namespace detail

#define FERRULE_VALUE_TYPE(TYPE, N, ...)                                                       \
  template <>                                                                                 \
  struct Traits<engine::TYPE> : detail::ValueTraits<engine::TYPE, ValueKind::TYPE, N> {};      \
  template <>                                                                                 \
  inline std::string detail::ValueTraits<engine::TYPE, ValueKind::TYPE, N>::Name() { return #TYPE; } \
  template <>                                                                                 \
  inline const std::array<const char*, N>&                                                    \
  detail::ValueTraits<engine::TYPE, ValueKind::TYPE, N>::Fields() {                           \
    static const std::array<const char*, N> fields{__VA_ARGS__};                              \
    return fields;                                                                            \
  }

FERRULE_VALUE_TYPE(Vector2, 2, "x", "y")
FERRULE_VALUE_TYPE(Vector3, 3, "x", "y", "z")
FERRULE_VALUE_TYPE(Vector4, 4, "x", "y", "z", "w")
FERRULE_VALUE_TYPE(Quaternion, 4, "x", "y", "z", "w")
FERRULE_VALUE_TYPE(Color, 4, "r", "g", "b", "a")
FERRULE_VALUE_TYPE(Rect, 4, "x", "y", "width", "height")
#undef FERRULE_VALUE_TYPE

// Field i of each type, in the order of its Fields().
template <>
inline float& detail::ValueTraits<engine::Vector2, ValueKind::Vector2, 2>::Component(engine::Vector2& v, int i) {
  return i == 0 ? v.x : v.y;
}
template <>
inline float& detail::ValueTraits<engine::Vector3, ValueKind::Vector3, 3>::Component(engine::Vector3& v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
template <>
inline float& detail::ValueTraits<engine::Vector4, ValueKind::Vector4, 4>::Component(engine::Vector4& v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w;
}
template <>
inline float& detail::ValueTraits<engine::Quaternion, ValueKind::Quaternion, 4>::Component(engine::Quaternion& v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w;
}
template <>
inline float& detail::ValueTraits<engine::Color, ValueKind::Color, 4>::Component(engine::Color& v, int i) {
  return i == 0 ? v.r : i == 1 ? v.g : i == 2 ? v.b : v.a;
}
template <>
inline float& detail::ValueTraits<engine::Rect, ValueKind::Rect, 4>::Component(engine::Rect& v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.width : v.height;
}

}  // namespace engine::lua
