// Enumeration values on the script side: objects carrying their number, not plain numbers.
#include "engine/lua/EnumInfo.h"

#include <cmath>
#include <limits>
#include <new>

#include "engine/lua/HostObject.h"

namespace engine::lua {

namespace {

// Represents enumeration values in Lua as userdata boxes that carry their EnumInfo and number.
// PushEnum takes a box from a per-state cache or creates it and attaches the enumeration's
// metatable, which is built on first use. EnumIntToEnum turns script input into a number PushEnum
// can take, and the metamethods read the box back through ToEnum.
int EnumEq(lua_State* L) {
  EnumBox* a = ToEnum(L, 1);
  EnumBox* b = ToEnum(L, 2);
  lua_pushboolean(L, a != nullptr && b != nullptr && a->info == b->info && a->value == b->value);
  return 1;
}

int EnumToString(lua_State* L) {
  EnumBox* e = ToEnum(L, 1);
  if (e == nullptr) return 0;
  if (const char* name = e->info->NameOf(e->value)) {
    lua_pushstring(L, name);
  } else {
    lua_pushnumber(L, static_cast<lua_Number>(e->value));
    // lua_tostring converts the number on the stack in place, so an undeclared value still returns
    // a string.
    lua_tostring(L, -1);
  }
  return 1;
}

int EnumToInt(lua_State* L) {
  EnumBox* e = ToEnum(L, 1);
  if (e == nullptr) return luaL_argerror(L, 1, "enumeration value expected");
  lua_pushnumber(L, static_cast<lua_Number>(e->value));
  return 1;
}

void PushEnumMetatable(lua_State* L, const EnumInfo& info) {
  PushRegistryField(L, &info.metatable_key);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushcfunction(L, EnumEq);
  lua_setfield(L, -2, "__eq");
  lua_pushcfunction(L, EnumToString);
  lua_setfield(L, -2, "__tostring");
  lua_newtable(L);
  lua_pushcfunction(L, EnumToInt);
  lua_setfield(L, -2, "ToInt");
  lua_setfield(L, -2, "__index");
  // One copy goes to the registry; the other stays on the stack for the caller's lua_setmetatable.
  lua_pushvalue(L, -1);
  SetRegistryField(L, &info.metatable_key);
}

}  // namespace

const char* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [name, v] : values) {
    if (v == value) return name.c_str();
  }
  return nullptr;
}

void PushEnum(lua_State* L, const EnumInfo& info, int64_t value) {
  PushRegistryTable(L, &info.cache_key);
  lua_pushnumber(L, static_cast<lua_Number>(value));
  lua_rawget(L, -2);
  if (ToEnum(L, -1) != nullptr) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  auto* box = new (lua_newuserdata(L, sizeof(EnumBox))) EnumBox();
  box->info = &info;
  box->value = value;
  PushEnumMetatable(L, info);
  lua_setmetatable(L, -2);
  lua_pushnumber(L, static_cast<lua_Number>(value));
  lua_pushvalue(L, -2);
  // The stack is cache, box, number, box, so -4 is the cache. The store pops the last two, and
  // removing the cache leaves only the box.
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

int EnumIntToEnum(lua_State* L) {
  const auto* info = static_cast<const EnumInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  double number = lua_isnumber(L, 1) ? lua_tonumber(L, 1) : 0.0;
  // NaN and infinities become 0, as do non-numeric arguments above and out-of-range numbers such
  // as 1e19 below; casting those to int64_t would be undefined. Otherwise 2.9 gives 2 and -2.9
  // gives -2.
  if (!std::isfinite(number)) number = 0.0;
  number = std::trunc(number);
  constexpr double kLimit = 9.2e18;  // stays inside int64 after rounding
  if (number > kLimit || number < -kLimit) number = 0.0;
  PushEnum(L, *info, static_cast<int64_t>(number));
  return 1;
}

}  // namespace engine::lua
