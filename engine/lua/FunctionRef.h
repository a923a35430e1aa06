// A counted reference to a script function, with typed calls.
//
//   FunctionRef update = state.GetFunction("GameApp.Update");
//   update.Call(0.016f);                    // script errors throw ScriptError
//   int n = update.Invoke<int>("a", 2);     // first result, checked as a number
//   {
//     CallFrame call = update.Begin();      // the long form
//     call.Push(1).Push("two");
//     call.PCall(1);
//     bool ok = call.Read<bool>(1);
//   }                                       // end of call: stack restored
#pragma once

#include "engine/lua/Reference.h"

namespace engine::lua {

class CallFrame;

class FunctionRef : public Reference {
 public:
  FunctionRef() = default;
  // Refers to the function at idx; any other value gives an empty reference.
  static FunctionRef FromStack(lua_State* L, int idx);

  // Begins a protected call; a dead reference gives an inert frame that logs one error
  // line when called.
  CallFrame Begin() const;

  // Calls with the given arguments, results dropped.
  template <class... A>
  void Call(const A&... args) const;
  // Calls and returns the first result read as R (R{} when the call was skipped).
  template <class R, class... A>
  R Invoke(const A&... args) const;
};

}  // namespace engine::lua

#include "engine/lua/CallFrame.h"
