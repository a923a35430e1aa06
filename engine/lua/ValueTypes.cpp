// Engine value types on the script side: tables with their class's metatable.
#include "engine/lua/ValueTypes.h"

#include <iterator>
#include <string>

#include "engine/lua/CallFrame.h"
#include "engine/lua/HostObject.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/ValueTypesScript.h"

namespace engine::lua {

namespace {

// Publishes the value classes as global tables and moves values between float arrays and script
// tables. Register stores each class table under a registry key, and PushValueTable fetches it
// from there as the metatable, so values pushed before Register stay plain tables. ValueKindAt
// recognises a value by the __kind number in its metatable, while ReadValueTable looks only at the
// fields and accepts a table without a metatable.
struct Kind {
  ValueKind kind;
  const char* name;
};

// The order is that of the script chunk's parameters: Register pushes the class tables in this
// order and the chunk names them by position.
const Kind kKinds[] = {
    {ValueKind::Vector2, "Vector2"}, {ValueKind::Vector3, "Vector3"}, {ValueKind::Vector4, "Vector4"},
    {ValueKind::Quaternion, "Quaternion"}, {ValueKind::Color, "Color"}, {ValueKind::Rect, "Rect"},
};

// Register and PushValueTable must use the same element's address for a kind. Indexed by the
// kind's number, 1 to 6, so element 0 stays unused.
char kMetatableKeys[7];

}  // namespace

ValueKind ValueKindAt(lua_State* L, int idx) {
  // lua_getmetatable pushes nothing when there is no metatable, so this return leaves the stack as
  // it was.
  if (lua_type(L, idx) != LUA_TTABLE || !lua_getmetatable(L, idx)) return ValueKind::None;
  lua_getfield(L, -1, "__kind");
  const int kind = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tointeger(L, -1)) : 0;
  lua_pop(L, 2);
  // The range is checked before the cast because a script can put any number in __kind: 7 gives
  // None.
  return kind >= 1 && kind <= 6 ? static_cast<ValueKind>(kind) : ValueKind::None;
}

void ValueTypes::Register(lua_State* L) {
  const int top = lua_gettop(L);
  // The message handler sits at top + 1, below the chunk and its arguments, where lua_pcall needs
  // it by a fixed index.
  lua_pushcfunction(L, CallFrame::Traceback);
  if (luaL_loadbuffer(L, detail::kValueTypesScript, sizeof(detail::kValueTypesScript) - 1, "=ValueTypes") != 0) {
    // Copied before the stack is cut back, as Lua may collect the string once it is off the stack.
    const std::string text = lua_tostring(L, -1);
    lua_settop(L, top);
    throw ScriptError(text);
  }
  for (const Kind& k : kKinds) {
    // The class table is the metatable of its values, so methods scripts add to it reach
    // every value. An existing global table of the name is taken over.
    lua_getglobal(L, k.name);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      // lua_setglobal pops one copy; the other stays as the class table for the steps below.
      lua_pushvalue(L, -1);
      lua_setglobal(L, k.name);
    }
    lua_pushinteger(L, static_cast<int>(k.kind));
    lua_setfield(L, -2, "__kind");
    // The copy goes to the registry, and the original stays on the stack as the chunk's argument.
    // Values pushed later still find this table if a script reassigns the global.
    lua_pushvalue(L, -1);
    SetRegistryField(L, &kMetatableKeys[static_cast<int>(k.kind)]);
  }
  // The members, in Lua: ValueTypesScript.h.
  if (lua_pcall(L, static_cast<int>(std::size(kKinds)), 0, top + 1) != 0) {
    const std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_settop(L, top);
    throw ScriptError(text);
  }
  lua_settop(L, top);
}

namespace detail {

void PushValueTable(lua_State* L, ValueKind kind, const char* const* names, const float* values, int n) {
  lua_createtable(L, 0, n);
  for (int i = 0; i < n; ++i) {
    lua_pushnumber(L, values[i]);
    // The metatable is set only after the fields, so these writes cannot reach a __newindex.
    lua_setfield(L, -2, names[i]);
  }
  PushRegistryField(L, &kMetatableKeys[static_cast<int>(kind)]);
  if (lua_istable(L, -1)) lua_setmetatable(L, -2);
  else lua_pop(L, 1);
}

bool ReadValueTable(lua_State* L, int idx, const char* const* names, float* values, int n) {
  if (lua_type(L, idx) != LUA_TTABLE) return false;
  // Made absolute because each pushed key shifts relative indices: with three values on the stack,
  // -1 becomes 3 and still names the table after a push.
  if (idx < 0) idx = lua_gettop(L) + idx + 1;
  for (int i = 0; i < n; ++i) {
    lua_pushstring(L, names[i]);
    // A raw read, so getters and class members cannot stand in for a field: {x=1, y=2} read as a
    // Vector3 fails at z. Extra fields do no harm, so a Vector4 reads as a Vector3.
    lua_rawget(L, idx);
    // A numeric text is refused too. On failure the fields before this one are already in values,
    // so the caller must not use the array.
    if (lua_type(L, -1) != LUA_TNUMBER) {
      lua_pop(L, 1);
      return false;
    }
    values[i] = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  return true;
}

}  // namespace detail

}  // namespace engine::lua
