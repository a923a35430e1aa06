// Integer cell positions on the script side: Vector2Int, Vector3Int and BoundsInt travel by
// value as tables with their class's metatable, as Vector3 does.
//
//   IntValueTypes::Register(L);            // global tables Vector2Int, Vector3Int, BoundsInt
//   lua: local p = Vector3Int.New(3, 4, 7)  -- {x=3, y=4, z=7}
//   lua: local b = BoundsInt.New(Vector3Int.New(0, 0, 0), Vector3Int.New(27, 27, 1))
//   Traits<engine::Vector3Int>::Get(L, 1);  // numbers truncated; out of 32-bit range is an error
#pragma once

#include <string>

#include "engine/lua/Stack.h"
#include "engine/math/Vector3Int.h"

namespace engine::lua {

class IntValueTypes {
 public:
  static void Register(lua_State* L);
};

namespace detail {
void PushIntTable(lua_State* L, const void* metatable_key, const char* const* names, const int* values, int n);
// false when a field is missing or not a number; throws for numbers outside 32 bits.
bool ReadIntTable(lua_State* L, int idx, const char* const* names, int* values, int n);
extern const char kVector2IntKey;
extern const char kVector3IntKey;
extern const char kBoundsIntKey;
}  // namespace detail

template <>
struct Traits<engine::Vector2Int> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "Vector2Int"; }
  static void Push(lua_State* L, engine::Vector2Int v) {
    static const char* const names[] = {"x", "y"};
    const int values[] = {v.x, v.y};
    detail::PushIntTable(L, &detail::kVector2IntKey, names, values, 2);
  }
  static bool Check(lua_State* L, int idx) {
    int v[2];
    static const char* const names[] = {"x", "y"};
    return detail::ReadIntTable(L, idx, names, v, 2);
  }
  static engine::Vector2Int Get(lua_State* L, int idx) {
    int v[2];
    static const char* const names[] = {"x", "y"};
    if (!detail::ReadIntTable(L, idx, names, v, 2)) throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
    return {v[0], v[1]};
  }
};

template <>
struct Traits<engine::Vector3Int> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "Vector3Int"; }
  static void Push(lua_State* L, engine::Vector3Int v) {
    static const char* const names[] = {"x", "y", "z"};
    const int values[] = {v.x, v.y, v.z};
    detail::PushIntTable(L, &detail::kVector3IntKey, names, values, 3);
  }
  static bool Check(lua_State* L, int idx) {
    int v[3];
    static const char* const names[] = {"x", "y", "z"};
    return detail::ReadIntTable(L, idx, names, v, 3);
  }
  static engine::Vector3Int Get(lua_State* L, int idx) {
    int v[3];
    static const char* const names[] = {"x", "y", "z"};
    if (!detail::ReadIntTable(L, idx, names, v, 3)) throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
    return {v[0], v[1], v[2]};
  }
};

template <>
struct Traits<engine::BoundsInt> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "BoundsInt"; }
  static void Push(lua_State* L, const engine::BoundsInt& b);
  static bool Check(lua_State* L, int idx);
  static engine::BoundsInt Get(lua_State* L, int idx);
};

}  // namespace engine::lua
