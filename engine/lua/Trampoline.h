// The exception boundary between host code and Lua: every adapter runs its body through it.
//
//   int MyAdapter(lua_State* L) {
//     return Protect(L, [&] { return DoTheWork(L); });   // C++ exceptions become Lua errors
//   }
//
// How LuaJIT's unwinding and C++ exceptions meet (x64 Linux, the platform we build on):
// LuaJIT raises a Lua error by unwinding with the system's DWARF unwinder, as a foreign
// exception. That walk runs C++ destructors of frames it passes, and a C++ catch(...) sees
// it too. A C++ exception that reaches a Lua frame is turned by lua_pcall into the error
// "C++ exception", losing its message. So the rules are:
//  - A C++ exception never leaves an adapter: Protect catches std::exception (its what()
//    becomes the script error) and anything else ("unknown host exception").
//  - catch(...) rethrows the foreign exception of a Lua error (no C++ exception type is
//    current for it), so a Lua error raised inside the body keeps unwinding to its pcall.
//  - The Lua error is raised after the catch block has closed, with the message already on
//    the Lua stack: lua_error never leaves a catch block or a frame with live objects.
//  - Host code calls Lua only through lua_pcall (CallFrame, State): a Lua error never
//    unwinds into host code; it comes back as ScriptError.
#pragma once

#include <cxxabi.h>

#include <exception>
#include <string>

#include "engine/lua/HostObject.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/Messages.h"
#include "engine/lua/ScriptError.h"

namespace engine::lua {

// Runs body() (returning the number of results) and turns a C++ exception into a Lua error.
// `function` names the adapter in argument errors ("bad argument #2 to 'SetText' (...)").
template <class Body>
int Protect(lua_State* L, const char* function, Body&& body) {
  bool failed = false;
  try {
    return body();
  } catch (const ArgumentError& e) {
    const std::string text = Format(kBadArgument, {std::to_string(e.position()), function,
                                                   e.expected(), e.got()});
    luaL_where(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    lua_concat(L, 2);
    failed = true;
  } catch (const std::exception& e) {
    luaL_where(L, 1);
    lua_pushstring(L, e.what());
    lua_concat(L, 2);
    failed = true;
  } catch (...) {
    if (abi::__cxa_current_exception_type() == nullptr) throw;  // a Lua error: let it go on
    luaL_where(L, 1);
    lua_pushlstring(L, kUnknownHostError.data(), kUnknownHostError.size());
    lua_concat(L, 2);
    failed = true;
  }
  (void)failed;
  return lua_error(L);
}

}  // namespace engine::lua
