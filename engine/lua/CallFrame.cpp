// One protected call of a script function from host code: begin, push, call, read, end.
#include "engine/lua/CallFrame.h"

#include "engine/core/Log.h"
#include "engine/lua/LuaConfig.h"

namespace engine::lua {

int CallFrame::Traceback(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (msg == nullptr) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      msg = lua_tostring(L, -1);
    } else {
      msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
  }
  luaL_traceback(L, L, msg, kTracebackLevel);
  return 1;
}

CallFrame::CallFrame(const FunctionRef& fn) {
  const int ref = fn.ref();  // LUA_NOREF when empty, released or its state closed
  if (ref == LUA_NOREF) {
    m_generation = fn.generation();
    return;
  }
  const StateAnchor* anchor = fn.anchor();
  lua_State* L = anchor->L;
  if (!lua_checkstack(L, kCallStackReserve)) throw ScriptError(std::string(kStackOverflow));
  m_L = L;
  m_top = lua_gettop(L);
  // The handler is kept in the registry: pushing it costs no allocation per call.
  lua_rawgeti(L, LUA_REGISTRYINDEX, anchor->traceback_ref);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

CallFrame::CallFrame(CallFrame&& other) noexcept
    : m_L(other.m_L), m_generation(other.m_generation), m_top(other.m_top), m_base(other.m_base),
      m_nargs(other.m_nargs), m_results(other.m_results), m_called(other.m_called) {
  other.m_L = nullptr;
  other.m_called = true;  // the moved-from frame neither calls nor logs
}

bool CallFrame::PCall(int nresults) {
  if (m_L == nullptr) {
    if (!m_called) {
      engine::Log::Error(Format(kDeadCall, {std::to_string(m_generation)}));
      m_called = true;
    }
    return false;
  }
  if (m_called) return false;
  m_called = true;
  const int handler = m_top + 1;
  if (lua_pcall(m_L, m_nargs, nresults, handler) != 0) {
    std::string text;
    if (const char* msg = lua_tostring(m_L, -1)) text = msg;
    lua_settop(m_L, m_top);
    m_L = nullptr;
    throw ScriptError(text);
  }
  m_base = handler;
  m_results = lua_gettop(m_L) - handler;
  return true;
}

void CallFrame::End() {
  if (m_L != nullptr) {
    lua_settop(m_L, m_top);
    m_L = nullptr;
  }
}

}  // namespace engine::lua
