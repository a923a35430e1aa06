// One protected call of a script function from host code: begin, push, call, read, end.
#include "engine/lua/CallFrame.h"

#include "engine/core/Log.h"
#include "engine/lua/HostObject.h"
#include "engine/lua/LuaConfig.h"

namespace engine::lua {

namespace {
// Registry slot of the value the last failed call raised; the handler keeps it there for
// Fail, which takes it out again.
char kRaisedKey;
}  // namespace

int CallFrame::Traceback(lua_State* L) {
  lua_pushvalue(L, 1);
  SetRegistryField(L, &kRaisedKey);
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

CallFrame::CallFrame(CallFrame&& other) noexcept
    : m_L(other.m_L), m_generation(other.m_generation), m_top(other.m_top), m_base(other.m_base),
      m_nargs(other.m_nargs), m_results(other.m_results), m_called(other.m_called) {
  other.m_L = nullptr;
  other.m_called = true;  // the moved-from frame neither calls nor logs
}

void CallFrame::LogDeadCall(uint64_t generation) {
  engine::Log::Error(Format(kDeadCall, {std::to_string(generation)}));
}

void CallFrame::Fail(lua_State* L, int top, int status) {
  std::string text;
  if (const char* msg = lua_tostring(L, -1)) text = msg;
  // Errors of the allocator or of the handler itself never reach the handler.
  Reference raised;
  if (status == LUA_ERRRUN) {
    PushRegistryField(L, &kRaisedKey);
    raised = Reference::FromStack(L, -1);
    lua_pushnil(L);
    SetRegistryField(L, &kRaisedKey);
  }
  lua_settop(L, top);
  if (!raised.alive()) throw ScriptError(text);
  throw ScriptError(text, std::move(raised));
}

void CallFrame::ThrowStackOverflow() { throw ScriptError(std::string(kStackOverflow)); }

}  // namespace engine::lua
