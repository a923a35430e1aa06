// Arrays of floats on the Lua stack: a table of numbers each way.
//
//   engine::lua::Push(L, std::vector<float>{0.5f, 1});   // {0.5, 1}
//   auto samples = engine::lua::Traits<std::vector<float>>::Get(L, 1);
#pragma once

#include <string>
#include <vector>

#include "engine/lua/Lua.h"

namespace engine::lua {

template <>
struct Traits<std::vector<float>> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "table"; }
  static void Push(lua_State* L, const std::vector<float>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (size_t i = 0; i < values.size(); ++i) {
      lua_pushnumber(L, values[i]);
      lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
  }
  static bool Check(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE; }
  // The array part 1..n; an element that is no number is an argument error.
  static std::vector<float> Get(lua_State* L, int idx) {
    if (!Check(L, idx)) throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
    const int n = static_cast<int>(lua_objlen(L, idx));
    std::vector<float> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, idx, i);
      const bool number = lua_type(L, -1) == LUA_TNUMBER;
      const float value = static_cast<float>(lua_tonumber(L, -1));
      lua_pop(L, 1);
      if (!number) throw ArgumentError(idx, "table of numbers", TypeNameAt(L, idx));
      out.push_back(value);
    }
    return out;
  }
};

}  // namespace engine::lua
