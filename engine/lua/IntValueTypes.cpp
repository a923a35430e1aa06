// Integer cell positions as script tables.
#include "engine/lua/IntValueTypes.h"

#include <cmath>

#include "engine/lua/HostObject.h"
#include "engine/lua/ScriptError.h"

namespace engine::lua {

namespace detail {

// The registry is keyed by the addresses of these three, so their shared value of 0 doesn't
// matter, but each needs to stay a separate object.
const char kVector2IntKey = 0;
const char kVector3IntKey = 0;
const char kBoundsIntKey = 0;

// Leaves one new table on the stack, with names[i] set to values[i]. The metatable comes from the
// registry under key; in a state where Register has not stored one, the nil is popped and the
// table stays plain.
void PushIntTable(lua_State* L, const void* key, const char* const* names, const int* values, int n) {
  lua_createtable(L, 0, n);
  for (int i = 0; i < n; ++i) {
    lua_pushnumber(L, values[i]);
    lua_setfield(L, -2, names[i]);
  }
  PushRegistryField(L, key);
  if (lua_istable(L, -1)) lua_setmetatable(L, -2);
  else lua_pop(L, 1);
}

// Returns false at the first field that is not a number, and a numeric string such as "3" counts
// as not a number. Fields before it have already been written to values by then, so use the array
// only after true.
bool ReadIntTable(lua_State* L, int idx, const char* const* names, int* values, int n) {
  if (lua_type(L, idx) != LUA_TTABLE) return false;
  if (idx < 0) idx = lua_gettop(L) + idx + 1;
  for (int i = 0; i < n; ++i) {
    lua_getfield(L, idx, names[i]);
    if (lua_type(L, -1) != LUA_TNUMBER) {
      lua_pop(L, 1);
      return false;
    }
    const double d = lua_tonumber(L, -1);
    // Popped before the conversion, so the stack is level even if ToInteger throws.
    lua_pop(L, 1);
    values[i] = ToInteger<int>(d, idx);
  }
  return true;
}

}  // namespace detail

void Traits<engine::BoundsInt>::Push(lua_State* L, const engine::BoundsInt& b) {
  lua_createtable(L, 0, 2);
  Traits<engine::Vector3Int>::Push(L, b.position);
  lua_setfield(L, -2, "position");
  Traits<engine::Vector3Int>::Push(L, b.size);
  lua_setfield(L, -2, "size");
  PushRegistryField(L, &detail::kBoundsIntKey);
  if (lua_istable(L, -1)) lua_setmetatable(L, -2);
  else lua_pop(L, 1);
}

// Tests the shape only and leaves the stack as it found it; a missing position or size reads as
// nil and fails.
bool Traits<engine::BoundsInt>::Check(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TTABLE) return false;
  if (idx < 0) idx = lua_gettop(L) + idx + 1;
  lua_getfield(L, idx, "position");
  lua_getfield(L, idx, "size");
  const bool ok = Traits<engine::Vector3Int>::Check(L, -2) && Traits<engine::Vector3Int>::Check(L, -1);
  lua_pop(L, 2);
  return ok;
}

engine::BoundsInt Traits<engine::BoundsInt>::Get(lua_State* L, int idx) {
  // Made absolute because the pushes below shift relative indices: with three values on the stack,
  // -1 becomes 3 + -1 + 1 = 3. Left at -1, the second lua_getfield would look for "size" inside
  // the position table.
  if (idx < 0) idx = lua_gettop(L) + idx + 1;
  if (!Check(L, idx)) throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
  lua_getfield(L, idx, "position");
  lua_getfield(L, idx, "size");
  engine::BoundsInt b;
  // Reading a component can throw, so both fields are popped on that path too before the exception
  // goes on.
  try {
    b.position = Traits<engine::Vector3Int>::Get(L, -2);
    b.size = Traits<engine::Vector3Int>::Get(L, -1);
  } catch (...) {
    lua_pop(L, 2);
    throw;
  }
  lua_pop(L, 2);
  return b;
}

namespace {

// The members, in Lua, so the JIT sees them.
const char kScript[] = R"LUA(
local Vector2Int, Vector3Int, BoundsInt = ...
local floor = math.floor
local function int(v) v = v or 0; if v < 0 then return -floor(-v) end return floor(v) end
Vector2Int.__index = Vector2Int
Vector2Int.__tostring = function(v) return "(" .. v.x .. ", " .. v.y .. ")" end
Vector2Int.__eq = function(a, b) return a.x == b.x and a.y == b.y end
Vector2Int.__add = function(a, b) return Vector2Int.New(a.x + b.x, a.y + b.y) end
function Vector2Int.New(x, y) return setmetatable({x = int(x), y = int(y)}, Vector2Int) end
Vector3Int.__index = Vector3Int
Vector3Int.__tostring = function(v) return "(" .. v.x .. ", " .. v.y .. ", " .. v.z .. ")" end
Vector3Int.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.z == b.z end
Vector3Int.__add = function(a, b) return Vector3Int.New(a.x + b.x, a.y + b.y, a.z + b.z) end
function Vector3Int.New(x, y, z) return setmetatable({x = int(x), y = int(y), z = int(z)}, Vector3Int) end
BoundsInt.__index = BoundsInt
BoundsInt.__tostring = function(b) return "Position: " .. tostring(b.position) .. ", Size: " .. tostring(b.size) end
function BoundsInt.New(position, size)
  return setmetatable({position = Vector3Int.New(position.x, position.y, position.z),
                       size = Vector3Int.New(size.x, size.y, size.z)}, BoundsInt)
end
)LUA";

}  // namespace

// Each class table is both the script's global and the metatable held in the registry, so values
// pushed from C++ and values made by New share the same methods.
void IntValueTypes::Register(lua_State* L) {
  const int top = lua_gettop(L);
  if (luaL_loadbuffer(L, kScript, sizeof(kScript) - 1, "=IntValueTypes") != 0) {
    // Copied before lua_settop, since Lua may free the string once it is off the stack.
    const std::string text = lua_tostring(L, -1);
    lua_settop(L, top);
    throw ScriptError(text);
  }
  const struct {
    const char* name;
    const void* key;
  } kinds[] = {{"Vector2Int", &detail::kVector2IntKey}, {"Vector3Int", &detail::kVector3IntKey},
               {"BoundsInt", &detail::kBoundsIntKey}};
  // The tables are pushed above the loaded chunk as its arguments, so the order of kinds must
  // match the chunk's first line. An existing global table is reused and keeps its other fields.
  for (const auto& k : kinds) {
    lua_getglobal(L, k.name);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setglobal(L, k.name);
    }
    lua_pushvalue(L, -1);
    SetRegistryField(L, k.key);
  }
  // Running the chunk fills the tables in place. Its New functions cut fractions toward zero: -2.7
  // becomes -floor(2.7) = -2.
  if (lua_pcall(L, 3, 0, 0) != 0) {
    const std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_settop(L, top);
    throw ScriptError(text);
  }
  lua_settop(L, top);
}

}  // namespace engine::lua
