// A script string or nil as one argument, for host functions that treat an absent text or
// buffer themselves instead of raising the adapter's argument error.
//
//   static void SetText(engine::GameObject* go, ScriptBytes text);   // text.present: not nil
#pragma once

#include <string>
#include <string_view>

#include "engine/lua/Lua.h"

// A script string or nil (absent); numbers come as their text.
struct ScriptBytes {
  bool present = false;
  std::string_view bytes;
};

namespace engine::lua {
template <>
struct Traits<ScriptBytes> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "string"; }
  static bool Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    return t == LUA_TNIL || t == LUA_TNONE || t == LUA_TSTRING || t == LUA_TNUMBER;
  }
  static ScriptBytes Get(lua_State* L, int idx) {
    if (!Check(L, idx)) detail::ThrowBadArgumentOf<Traits>(L, idx);
    if (lua_isnil(L, idx)) return {};
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return {true, std::string_view(s, len)};
  }
  static void Push(lua_State* L, const ScriptBytes& value) {
    if (!value.present) lua_pushnil(L);
    else lua_pushlstring(L, value.bytes.data(), value.bytes.size());
  }
};
}  // namespace engine::lua
