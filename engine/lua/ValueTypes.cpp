// Engine value types on the script side: tables with their class's metatable.
#include "engine/lua/ValueTypes.h"

#include "engine/lua/HostObject.h"

namespace engine::lua {

namespace {

struct Kind {
  ValueKind kind;
  const char* name;
  std::array<const char*, 4> fields;
  int n;
  std::array<float, 4> defaults;
};

// Defaults of "New" with no arguments: zero, except the identity rotation.
const Kind kKinds[] = {
    {ValueKind::Vector2, "Vector2", {"x", "y"}, 2, {0, 0, 0, 0}},
    {ValueKind::Vector3, "Vector3", {"x", "y", "z"}, 3, {0, 0, 0, 0}},
    {ValueKind::Vector4, "Vector4", {"x", "y", "z", "w"}, 4, {0, 0, 0, 0}},
    {ValueKind::Quaternion, "Quaternion", {"x", "y", "z", "w"}, 4, {0, 0, 0, 1}},
    {ValueKind::Color, "Color", {"r", "g", "b", "a"}, 4, {0, 0, 0, 0}},
    {ValueKind::Rect, "Rect", {"x", "y", "width", "height"}, 4, {0, 0, 0, 0}},
};

char kMetatableKeys[7];

const Kind& KindInfo(ValueKind k) { return kKinds[static_cast<int>(k) - 1]; }

// upvalue 1: the kind (number). New(...) takes up to n numbers, missing ones default.
int ValueNew(lua_State* L) {
  const auto kind = static_cast<ValueKind>(lua_tointeger(L, lua_upvalueindex(1)));
  const Kind& k = KindInfo(kind);
  std::array<float, 4> v = k.defaults;
  const int top = lua_gettop(L);
  if (top > k.n) return luaL_error(L, "%s.New takes at most %d numbers, got %d", k.name, k.n, top);
  for (int i = 1; i <= top; ++i) v[static_cast<size_t>(i - 1)] = static_cast<float>(luaL_checknumber(L, i));
  detail::PushValueTable(L, kind, k.fields.data(), v.data(), k.n);
  return 1;
}

int ValueToString(lua_State* L) {
  const ValueKind kind = ValueKindAt(L, 1);
  if (kind == ValueKind::None) return 0;
  const Kind& k = KindInfo(kind);
  lua_pushfstring(L, "%s(", k.name);
  for (int i = 0; i < k.n; ++i) {
    lua_getfield(L, 1, k.fields[static_cast<size_t>(i)]);
    lua_pushfstring(L, i + 1 < k.n ? "%f, " : "%f)", lua_tonumber(L, -1));
    lua_remove(L, -2);
  }
  lua_concat(L, k.n + 1);
  return 1;
}

int ValueEq(lua_State* L) {
  const ValueKind kind = ValueKindAt(L, 1);
  bool equal = kind != ValueKind::None && kind == ValueKindAt(L, 2);
  if (equal) {
    const Kind& k = KindInfo(kind);
    for (int i = 0; i < k.n && equal; ++i) {
      lua_getfield(L, 1, k.fields[static_cast<size_t>(i)]);
      lua_getfield(L, 2, k.fields[static_cast<size_t>(i)]);
      equal = lua_rawequal(L, -1, -2) != 0;
      lua_pop(L, 2);
    }
  }
  lua_pushboolean(L, equal);
  return 1;
}

}  // namespace

ValueKind ValueKindAt(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TTABLE || !lua_getmetatable(L, idx)) return ValueKind::None;
  lua_getfield(L, -1, "__kind");
  const int kind = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tointeger(L, -1)) : 0;
  lua_pop(L, 2);
  return kind >= 1 && kind <= 6 ? static_cast<ValueKind>(kind) : ValueKind::None;
}

void ValueTypes::Register(lua_State* L) {
  for (const Kind& k : kKinds) {
    // The class table is the metatable of its values, so methods scripts add to it reach
    // every value.
    lua_getglobal(L, k.name);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setglobal(L, k.name);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushinteger(L, static_cast<int>(k.kind));
    lua_setfield(L, -2, "__kind");
    lua_pushinteger(L, static_cast<int>(k.kind));
    lua_pushcclosure(L, ValueNew, 1);
    lua_setfield(L, -2, "New");
    lua_pushcfunction(L, ValueToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, ValueEq);
    lua_setfield(L, -2, "__eq");
    SetRegistryField(L, &kMetatableKeys[static_cast<int>(k.kind)]);
  }
}

namespace detail {

void PushValueTable(lua_State* L, ValueKind kind, const char* const* names, const float* values, int n) {
  lua_createtable(L, 0, n);
  for (int i = 0; i < n; ++i) {
    lua_pushnumber(L, values[i]);
    lua_setfield(L, -2, names[i]);
  }
  PushRegistryField(L, &kMetatableKeys[static_cast<int>(kind)]);
  if (lua_istable(L, -1)) lua_setmetatable(L, -2);
  else lua_pop(L, 1);
}

bool ReadValueTable(lua_State* L, int idx, const char* const* names, float* values, int n) {
  if (lua_type(L, idx) != LUA_TTABLE) return false;
  if (idx < 0) idx = lua_gettop(L) + idx + 1;
  for (int i = 0; i < n; ++i) {
    lua_pushstring(L, names[i]);
    lua_rawget(L, idx);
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
