// A counted reference to a script table.
#include "engine/lua/TableRef.h"

#include "engine/lua/LuaApi.h"

namespace engine::lua {

// Keeps a script table alive from the host and copies its sequence out into C++ containers. Each
// reader pushes the table, works above the caller's values and pops what it pushed, so the stack
// height is unchanged; with no state it gives an empty result or 0.
TableRef TableRef::FromStack(lua_State* L, int idx) {
  TableRef t;
  if (lua_type(L, idx) != LUA_TTABLE) return t;
  // Assigned through the base because Reference::FromStack gives a Reference; TableRef adds no
  // fields, so nothing is left unset.
  static_cast<Reference&>(t) = Reference::FromStack(L, idx);
  return t;
}

std::vector<std::string> TableRef::ToStrings() const {
  std::vector<std::string> out;
  lua_State* L = lua();
  // Two slots: the table and the one element being looked at.
  if (L == nullptr || !lua_checkstack(L, 2)) return out;
  Push(L);
  const int n = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, -1, i);
    // For a number, lua_tolstring rewrites the stack slot as a string; that slot is a copy, so the
    // table keeps its number. Skipped values close up: {"a", true, 2} gives {"a", "2"}, so a
    // result's position need not match its script index.
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
      size_t len = 0;
      const char* s = lua_tolstring(L, -1, &len);
      out.emplace_back(s, len);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return out;
}

std::vector<double> TableRef::ToNumbers() const {
  std::vector<double> out;
  lua_State* L = lua();
  if (L == nullptr || !lua_checkstack(L, 2)) return out;
  Push(L);
  const int n = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, -1, i);
    // Tests the type itself, since lua_tonumber would also convert a text such as "5", which is to
    // be skipped.
    if (lua_type(L, -1) == LUA_TNUMBER) out.push_back(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return out;
}

size_t TableRef::size() const {
  lua_State* L = lua();
  if (L == nullptr || !lua_checkstack(L, 1)) return 0;
  Push(L);
  // The raw length, which calls no __len; in a table with holes it may stop at any of them.
  size_t n = lua_objlen(L, -1);
  lua_pop(L, 1);
  return n;
}

}  // namespace engine::lua
