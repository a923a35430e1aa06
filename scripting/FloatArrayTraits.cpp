// Arrays of floats on the Lua stack: an array object over the host's block.
#include "scripting/FloatArrayTraits.h"

#include <new>
#include <string_view>

namespace engine::lua::detail {

namespace {

char kMetatableKey;

engine::FloatArray& Check(lua_State* L, int idx) {
  auto* array = ToFloatArray(L, idx);
  // A plain Lua error: these functions run outside the exception boundary.
  if (array == nullptr) luaL_typerror(L, idx, "float[]");
  return *array;
}

// An index in [0, size), or a script error naming the index.
size_t IndexAt(lua_State* L, const engine::FloatArray& array, int idx) {
  const lua_Number n = luaL_checknumber(L, idx);
  const size_t size = array.block ? array.block->size() : 0;
  if (!(n >= 0) || n >= static_cast<lua_Number>(size) || n != static_cast<lua_Number>(static_cast<size_t>(n))) {
    luaL_error(L, "index %f out of range for float[%d]", n, static_cast<int>(size));
  }
  return static_cast<size_t>(n);
}

int Length(const engine::FloatArray& array) { return array.block ? static_cast<int>(array.block->size()) : 0; }

int ToTable(lua_State* L) {
  const engine::FloatArray& array = Check(L, 1);
  const int n = Length(array);
  lua_createtable(L, n, 0);
  for (int i = 0; i < n; ++i) {
    lua_pushnumber(L, (*array.block)[static_cast<size_t>(i)]);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

int Index(lua_State* L) {
  const engine::FloatArray& array = Check(L, 1);
  if (lua_type(L, 2) == LUA_TNUMBER) {
    lua_pushnumber(L, (*array.block)[IndexAt(L, array, 2)]);
    return 1;
  }
  const char* key = lua_tostring(L, 2);
  if (key != nullptr && std::string_view(key) == "Length") {
    lua_pushinteger(L, Length(array));
    return 1;
  }
  if (key != nullptr && std::string_view(key) == "ToTable") {
    lua_pushcfunction(L, ToTable);
    return 1;
  }
  return luaL_error(L, "field or property '%s' does not exist on float[]", key != nullptr ? key : "?");
}

int NewIndex(lua_State* L) {
  engine::FloatArray& array = Check(L, 1);
  const size_t i = IndexAt(L, array, 2);
  (*array.block)[i] = static_cast<float>(luaL_checknumber(L, 3));
  return 0;
}

int Len(lua_State* L) {
  lua_pushinteger(L, Length(Check(L, 1)));
  return 1;
}

int Gc(lua_State* L) {
  if (auto* array = ToFloatArray(L, 1)) array->~FloatArray();
  return 0;
}

int ToString(lua_State* L) {
  lua_pushfstring(L, "float[%d]", Length(Check(L, 1)));
  return 1;
}

void PushMetatable(lua_State* L) {
  PushRegistryField(L, &kMetatableKey);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  const luaL_Reg entries[] = {{"__index", Index}, {"__newindex", NewIndex}, {"__len", Len},
                              {"__gc", Gc},       {"__tostring", ToString}, {nullptr, nullptr}};
  lua_newtable(L);
  luaL_register(L, nullptr, entries);
  lua_pushvalue(L, -1);
  SetRegistryField(L, &kMetatableKey);
}

}  // namespace

void PushFloatArray(lua_State* L, const engine::FloatArray& array) {
  if (!array.block) {
    lua_pushnil(L);
    return;
  }
  void* memory = lua_newuserdata(L, sizeof(engine::FloatArray));
  new (memory) engine::FloatArray(array);
  PushMetatable(L);
  lua_setmetatable(L, -2);
}

engine::FloatArray* ToFloatArray(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return nullptr;
  PushRegistryField(L, &kMetatableKey);
  const bool ours = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return ours ? static_cast<engine::FloatArray*>(lua_touserdata(L, idx)) : nullptr;
}

}  // namespace engine::lua::detail
