// A script function (and optional self table) that host callbacks call into.
//
//   auto d = std::make_shared<ScriptDelegate>(fn, self);   // self may be empty
//   d->Invoke<void>(1, "two");      // calls fn(self, 1, "two"), or fn(1, "two") without self
//   bool b = d->Invoke<bool>(3);     // the first result, checked as a boolean
#pragma once

#include "engine/lua/CallFrame.h"
#include "engine/lua/FunctionRef.h"
#include "engine/lua/TableRef.h"

namespace engine::lua {

class ScriptDelegate {
 public:
  explicit ScriptDelegate(FunctionRef function, TableRef self = {});
  ScriptDelegate(const ScriptDelegate&) = delete;
  ScriptDelegate& operator=(const ScriptDelegate&) = delete;
  // Queues both references for the state's next ProcessReleases.
  ~ScriptDelegate();

  const FunctionRef& function() const { return m_function; }
  const TableRef& self() const { return m_self; }
  bool with_self() const { return m_with_self; }
  // True when this delegate calls the function whose identity (lua_topointer) is given.
  bool Holds(const void* function_identity) const {
    return m_function.alive() && m_function.identity() == function_identity;
  }

  // Calls with the self table first (when made with one), then the arguments. R is void or
  // the type of the first result; script errors throw ScriptError. Nothing of this delegate
  // is read once the script runs (only the frame is), so the script may drop the last
  // callback holding it: Callback calls a lone script entry without taking a count.
  template <class R, class... A>
  R Invoke(const A&... args) const {
    CallFrame call(m_function);
    if (m_with_self) call.Push(m_self);
    (call.Push(args), ...);
    if constexpr (std::is_void_v<R>) {
      call.PCall(0);
    } else {
      if (!call.PCall(1)) return R{};
      return call.Read<R>(1);
    }
  }

  // Same function and same self table.
  friend bool operator==(const ScriptDelegate& a, const ScriptDelegate& b) {
    return a.m_function.identity() == b.m_function.identity() &&
           a.m_self.identity() == b.m_self.identity() &&
           a.m_function.generation() == b.m_function.generation();
  }

 private:
  FunctionRef m_function;
  TableRef m_self;
  bool m_with_self;
};

}  // namespace engine::lua
