// Helpers for the binding layer's tests: run a chunk and get its error text or a value.
//
//   engine::lua::State state;
//   ErrorOf(state, "error('x')");          // "DoString:1: x\nstack traceback:..."
//   Eval<double>(state, "1 + 2");           // 3
#pragma once

#include <string>

#include "engine/lua/Lua.h"

namespace engine::lua::testing {

// The error text of running code, or "" when it ran.
inline std::string ErrorOf(State& state, const std::string& code) {
  try {
    state.DoString(code);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

// The value of a Lua expression, read as T.
template <class T>
T Eval(State& state, const std::string& expression) {
  state.DoString("function __eval() return " + expression + " end");
  return state.GetFunction("__eval").Invoke<T>();
}

}  // namespace engine::lua::testing
