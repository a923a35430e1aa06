// The exception boundary between host code and Lua: every adapter runs its body through it.
//
//   int MyAdapter(lua_State* L) {
//     return Protect(L, "MyAdapter", [&] { return DoTheWork(L); });  // C++ exceptions become Lua errors
//   }
//
// How LuaJIT's unwinding and C++ exceptions meet (x64 Linux, the platform we build on):
// LuaJIT raises a Lua error by unwinding with the system's DWARF unwinder, as a foreign
// exception. That walk runs C++ destructors of frames it passes, and a C++ catch(...) sees
// it too. A C++ exception that reaches a Lua frame is turned by lua_pcall into the error
// "C++ exception", losing its message. So the rules are:
//  - A C++ exception never leaves an adapter: Protect catches std::exception (its what()
//    becomes the script error) and anything else ("unknown host exception"). The sorting
//    happens out of line (detail::PushCurrentError), so an adapter's own code stays small.
//  - catch(...) rethrows the foreign exception of a Lua error (no C++ exception type is
//    current for it), so a Lua error raised inside the body keeps unwinding to its pcall.
//  - The Lua error is raised after the catch block has closed, with the message already on
//    the Lua stack: lua_error never leaves a catch block or a frame with live objects.
//  - Host code calls Lua only through lua_pcall (CallFrame, State): a Lua error never
//    unwinds into host code; it comes back as ScriptError, carrying the value the script
//    raised. When that ScriptError reaches an adapter of the same state (a callback run by
//    a host function), the adapter raises the very value again, without adding a position:
//    the calling script sees the error once, as it was raised.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/lua/HostObject.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/Messages.h"
#include "engine/lua/ScriptError.h"

namespace engine::lua {

namespace detail {

// Pushes the text of the exception being handled, with Lua's position prefix: an argument
// error names `function`. False when what is being handled is a Lua error in flight (no
// C++ exception type is current): the caller must rethrow it. Call only from a catch block.
[[gnu::cold]] bool PushCurrentError(lua_State* L, const char* function);

}  // namespace detail

// Runs body() (returning the number of results) and turns a C++ exception into a Lua error.
// `name()` gives the adapter's name for argument errors ("bad argument #2 to 'SetText' (...)");
// it is asked only when raising, so the call path never reads it.
template <class Name, class Body>
  requires std::is_invocable_r_v<const char*, Name&>
int Protect(lua_State* L, Name&& name, Body&& body) {
  try {
    return body();
  } catch (...) {
    if (!detail::PushCurrentError(L, name())) throw;  // a Lua error: let it go on
  }
  return lua_error(L);
}

// The same with the name given directly.
template <class Body>
int Protect(lua_State* L, const char* function, Body&& body) {
  return Protect(L, [function] { return function; }, std::forward<Body>(body));
}

}  // namespace engine::lua
