// The one place the interpreter's C headers enter C++: LuaJIT's Lua 5.1 C API.
//
//   #include "engine/lua/LuaApi.h"
//   lua_State* L = luaL_newstate();
//   luaL_openlibs(L);
//   lua_close(L);
#pragma once

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
#include <lualib.h>
}
