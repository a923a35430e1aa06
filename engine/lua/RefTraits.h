// Traits of the script references: functions, tables and byte strings kept by the host.
//
//   FunctionRef f = Traits<FunctionRef>::Get(L, 1);   // nil gives an empty reference
//   Traits<TableRef>::Push(L, t);                     // nil when t is dead
//   Traits<Reference>::Push(L, kept);                 // any kept value, nil when dead
#pragma once

#include "engine/lua/ByteBuffer.h"
#include "engine/lua/FunctionRef.h"
#include "engine/lua/Stack.h"
#include "engine/lua/TableRef.h"

namespace engine::lua {

// A value the host keeps (KeptObjects): pushed only, nil when dead.
template <>
struct Traits<Reference> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return "value"; }
  static void Push(lua_State* L, const Reference& value) {
    if (!value.Push(L)) lua_pushnil(L);
  }
};

template <>
struct Traits<FunctionRef> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return "function"; }
  static void Push(lua_State* L, const FunctionRef& value) {
    if (!value.Push(L)) lua_pushnil(L);
  }
  static bool Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    return t == LUA_TFUNCTION || t == LUA_TNIL;
  }
  static FunctionRef Get(lua_State* L, int idx) {
    if (!Check(L, idx)) throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
    return FunctionRef::FromStack(L, idx);
  }
};

template <>
struct Traits<TableRef> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return "table"; }
  static void Push(lua_State* L, const TableRef& value) {
    if (!value.Push(L)) lua_pushnil(L);
  }
  static bool Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    return t == LUA_TTABLE || t == LUA_TNIL;
  }
  static TableRef Get(lua_State* L, int idx) {
    if (!Check(L, idx)) throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
    return TableRef::FromStack(L, idx);
  }
};

template <>
struct Traits<ByteBufferRef> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return "string"; }
  static void Push(lua_State* L, const ByteBufferRef& value) {
    if (!value.Push(L)) lua_pushnil(L);
  }
  static bool Check(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }
  static ByteBufferRef Get(lua_State* L, int idx) {
    if (!Check(L, idx)) throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
    return ByteBufferRef::FromStack(L, idx);
  }
};

}  // namespace engine::lua
