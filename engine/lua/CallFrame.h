// One protected call of a script function from host code: begin, push, call, read, end.
//
//   CallFrame call(fn);          // begin (or fn.Begin())
//   call.Push(2.5).Push("x");
//   call.PCall(1);               // throws ScriptError (text with traceback), stack restored
//   double d = call.Read<double>(1);
//   call.End();                  // or let the frame go out of scope
#pragma once

#include <cstdint>
#include <string>

#include "engine/lua/FunctionRef.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaConfig.h"
#include "engine/lua/Messages.h"
#include "engine/lua/RefTraits.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/Stack.h"

namespace engine::lua {

// Moves only. A frame made from a dead reference is inert: pushes do nothing, PCall logs
// one error line and returns false, reads give T{}.
class CallFrame {
 public:
  // Inline, with PCall and End: a host-to-script call is a handful of API calls, and the
  // frame's own work should not outweigh them. The rare paths live in CallFrame.cpp.
  explicit CallFrame(const FunctionRef& fn);
  CallFrame(CallFrame&& other) noexcept;
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
  CallFrame& operator=(CallFrame&&) = delete;
  ~CallFrame() { End(); }

  bool live() const { return m_L != nullptr; }
  // The interpreter the call runs on (nullptr when inert).
  lua_State* lua() const { return m_L; }

  template <class T>
  CallFrame& Push(const T& value) {
    if (m_L == nullptr || m_called) return *this;
    // Begin reserved room for the first arguments; beyond them each push asks for more.
    if (m_nargs + 3 >= kCallStackReserve && !lua_checkstack(m_L, 2)) [[unlikely]] ThrowStackOverflow();
    engine::lua::Push(m_L, value);
    ++m_nargs;
    return *this;
  }

  // Calls with the pushed arguments. nresults as lua_pcall (LUA_MULTRET for all). Returns
  // false when the call was skipped (dead reference); throws ScriptError when the script
  // fails, after restoring the stack to where Begin found it.
  bool PCall(int nresults = LUA_MULTRET);

  // Results of the finished call.
  int result_count() const { return m_results; }
  template <class T>
  T Read(int i = 1) const {
    if (m_L == nullptr || !m_called || i < 1 || i > m_results) {
      if (m_L == nullptr || !m_called) return T{};
      throw ScriptError(Format(kBadResult, {std::to_string(i), TraitsOf<T>::Name(), "no value"}));
    }
    return ReadResult<T>(m_L, m_base + i, i);
  }
  // Result i of a call, at stack index idx, checked as a T (ScriptError when it is not).
  template <class T>
  static T ReadResult(lua_State* L, int idx, int i) {
    if (!TraitsOf<T>::Check(L, idx)) {
      throw ScriptError(Format(kBadResult, {std::to_string(i), TraitsOf<T>::Name(), TypeNameAt(L, idx)}));
    }
    try {
      return TraitsOf<T>::Get(L, idx);
    } catch (const ArgumentError& e) {
      throw ScriptError(Format(kBadResult, {std::to_string(i), e.expected(), e.got()}));
    }
  }
  double ReadNumber(int i = 1) const { return Read<double>(i); }
  bool ReadBoolean(int i = 1) const { return Read<bool>(i); }
  std::string ReadString(int i = 1) const { return Read<std::string>(i); }

  // Restores the stack; idempotent.
  void End() {
    if (m_L != nullptr) {
      lua_settop(m_L, m_top);
      m_L = nullptr;
    }
  }

  // The message handler of every protected call: the error text with the traceback.
  static int Traceback(lua_State* L);
  // A failed protected call (its message on top): restores the stack to top and throws
  // ScriptError with the text, keeping the raised value.
  [[noreturn, gnu::cold]] static void Fail(lua_State* L, int top, int status);

 private:
  // The slow paths, static: the frame's address never escapes, so its fields stay in
  // registers across the API calls. A call of a dead frame logs once.
  [[gnu::cold]] static void LogDeadCall(uint64_t generation);
  [[noreturn, gnu::cold]] static void ThrowStackOverflow();

  lua_State* m_L = nullptr;
  uint64_t m_generation = 0;
  int m_top = 0;      // stack top before Begin
  int m_base = 0;     // index just below the first result
  int m_nargs = 0;
  int m_results = 0;
  bool m_called = false;
};

inline CallFrame::CallFrame(const FunctionRef& fn) {
  const int ref = fn.ref();  // LUA_NOREF when empty, released or its state closed
  if (ref == LUA_NOREF) [[unlikely]] {
    m_generation = fn.generation();
    return;
  }
  lua_State* L = fn.anchor()->L;
  if (!lua_checkstack(L, kCallStackReserve)) [[unlikely]] ThrowStackOverflow();
  m_L = L;
  m_top = lua_gettop(L);
  // The handler is kept in the registry: pushing it costs no allocation per call.
  lua_rawgeti(L, LUA_REGISTRYINDEX, fn.anchor()->traceback_ref);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

inline bool CallFrame::PCall(int nresults) {
  if (m_L == nullptr || m_called) [[unlikely]] {
    if (m_L == nullptr && !m_called) LogDeadCall(m_generation);
    m_called = true;
    return false;
  }
  m_called = true;
  const int handler = m_top + 1;
  if (const int status = lua_pcall(m_L, m_nargs, nresults, handler); status != 0) [[unlikely]] {
    lua_State* L = m_L;
    m_L = nullptr;
    Fail(L, m_top, status);
  }
  m_base = handler;
  // A fixed count is exactly what lua_pcall leaves.
  m_results = nresults == LUA_MULTRET ? lua_gettop(m_L) - handler : nresults;
  return true;
}

template <class... A>
void FunctionRef::Call(const A&... args) const {
  CallFrame call(*this);
  (call.Push(args), ...);
  call.PCall(0);
}

template <class R, class... A>
R FunctionRef::Invoke(const A&... args) const {
  CallFrame call(*this);
  (call.Push(args), ...);
  if (!call.PCall(1)) return R{};
  return call.Read<R>(1);
}

}  // namespace engine::lua
