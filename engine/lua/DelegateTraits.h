// Per callback type: the factory that turns a script function into a callback (filled by
// the delegate bridge), the check and push on the Lua stack, and "+" and "-" for scripts.
//
//   DelegateTraits<void(int)>::factory = ScriptCallbackFactory<void(int)>;
//   Callback<void(int)> cb = DelegateTraits<void(int)>::Create(L, fn, {});
//   // with no factory: ScriptError-like failure "Delegate OnFinish not register"
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/lua/Callback.h"
#include "engine/lua/ClassInfo.h"
#include "engine/lua/HostObject.h"
#include "engine/lua/Messages.h"
#include "engine/lua/ScriptDelegate.h"
#include "engine/lua/Stack.h"
#include "engine/lua/State.h"
#include "engine/lua/Trampoline.h"

namespace engine::lua {

template <class Sig>
struct DelegateTraits {
  // (function or none, self table or none, with-self flag) -> callback.
  using Factory = std::function<Callback<Sig>(FunctionRef, TableRef, bool)>;
  static inline Factory factory;
  // The name in "Delegate {0} not register"; the registration sets it.
  static inline std::string name;

  static std::string TypeName() {
    if (!name.empty()) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(Callback<Sig>).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : typeid(Callback<Sig>).name();
    std::free(demangled);
    return out;
  }

  // Makes a callback for a script function (none gives the factory's callback for none).
  // One script delegate per (function, self table) and state is reused while it lives.
  static Callback<Sig> Create(lua_State* L, const FunctionRef& function, const TableRef& self) {
    if (!factory) throw std::runtime_error(Format(kDelegateNotRegistered, {TypeName()}));
    if (!function.alive()) return factory(FunctionRef{}, TableRef{}, false);
    State* state = State::From(L);
    const void* key = &factory;
    if (state != nullptr) {
      if (auto cached = state->FindDelegate(key, function.identity(), self.identity())) {
        return Callback<Sig>::FromScript(std::move(cached));
      }
    }
    Callback<Sig> cb = factory(function, self, self.alive());
    if (state != nullptr) state->RememberDelegate(key, cb.script(0));
    return cb;
  }
};

// The ready-made factory: an empty callback for none (invoking it does nothing and gives
// false or 0), else one entry calling a new script delegate.
template <class Sig>
Callback<Sig> ScriptCallbackFactory(FunctionRef function, TableRef self, bool with_self) {
  if (!function.alive()) return Callback<Sig>{};
  return Callback<Sig>::FromScript(
      std::make_shared<ScriptDelegate>(std::move(function), with_self ? std::move(self) : TableRef{}));
}

// Callbacks reach the scripts as host objects; a script function (or nil) is accepted
// wherever a callback is expected.
template <class Sig>
struct Traits<Callback<Sig>> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return DelegateTraits<Sig>::TypeName(); }
  static void Push(lua_State* L, const Callback<Sig>& value) {
    auto owner = std::make_shared<Callback<Sig>>(value);
    Callback<Sig>* ptr = owner.get();
    PushOwned(L, std::move(owner), ptr, ClassOf<Callback<Sig>>());
  }
  static Callback<Sig>* Boxed(lua_State* L, int idx) {
    Box* box = ToBox(L, idx);
    if (box == nullptr || box->cls != &ClassOf<Callback<Sig>>()) return nullptr;
    return static_cast<Callback<Sig>*>(box->ptr);
  }
  static bool Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    return t == LUA_TNIL || t == LUA_TFUNCTION || Boxed(L, idx) != nullptr;
  }
  static Callback<Sig> Get(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    if (t == LUA_TNIL) return Callback<Sig>{};
    if (t == LUA_TFUNCTION) return DelegateTraits<Sig>::Create(L, FunctionRef::FromStack(L, idx), {});
    if (Callback<Sig>* cb = Boxed(L, idx)) return *cb;
    throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
  }
};

namespace detail {

// The scripts' operators and constructor of one callback class, shared by every callback
// family: T is the class's Traits (Boxed, Get, Push, Name) and Create its way from a script
// function (or none) and a self table (or none) to a callback.

// "+" and "-" reached through the metatable may be called with anything: one operand at
// least must be a callback of the class.
template <class T>
void CheckOperands(lua_State* L) {
  if (T::Boxed(L, 1) == nullptr && T::Boxed(L, 2) == nullptr) throw ArgumentError(1, T::Name(), TypeNameAt(L, 1));
}

template <class T>
int CallbackAddOf(lua_State* L) {
  return Protect(L, "+", [&] {
    CheckOperands<T>(L);
    auto sum = T::Get(L, 1);
    sum += T::Get(L, 2);
    T::Push(L, sum);
    return 1;
  });
}

template <class T>
int CallbackSubOf(lua_State* L) {
  return Protect(L, "-", [&] {
    CheckOperands<T>(L);
    const bool left_is_callback = T::Boxed(L, 1) != nullptr;
    const int from = left_is_callback ? 1 : 2;
    const int what = left_is_callback ? 2 : 1;
    auto rest = *T::Boxed(L, from);
    if (lua_type(L, what) == LUA_TFUNCTION) {
      rest.RemoveFunction(lua_topointer(L, what));
    } else if (auto* other = T::Boxed(L, what)) {
      rest.Remove(*other);
    } else if (!lua_isnil(L, what)) {
      throw ArgumentError(what, T::Name(), TypeNameAt(L, what));
    }
    T::Push(L, rest);
    return 1;
  });
}

// Two callback objects are equal when they hold equal invocation lists.
template <class T>
int CallbackEqOf(lua_State* L) {
  auto* a = T::Boxed(L, 1);
  auto* b = T::Boxed(L, 2);
  lua_pushboolean(L, a != nullptr && b != nullptr && a->Equals(*b));
  return 1;
}

// The constructor: (function) or (function, self table); nil for the function gives the
// type's callback for none.
template <class T, auto Create>
int CallbackNewOf(lua_State* L) {
  const char* name = static_cast<const char*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Protect(L, name, [&] {
    const int top = lua_gettop(L);
    if (top < 1 || top > 2) throw std::runtime_error(Format(kNoOverload, {std::to_string(top)}));
    const int t = lua_type(L, 1);
    if (t != LUA_TFUNCTION && t != LUA_TNIL) throw ArgumentError(1, "function", TypeNameAt(L, 1));
    TableRef self;
    if (top == 2) {
      if (lua_type(L, 2) != LUA_TTABLE) throw ArgumentError(2, "table", TypeNameAt(L, 2));
      if (t == LUA_TFUNCTION) self = TableRef::FromStack(L, 2);
    }
    const FunctionRef function = t == LUA_TFUNCTION ? FunctionRef::FromStack(L, 1) : FunctionRef{};
    T::Push(L, Create(L, function, self));
    return 1;
  });
}

template <class Sig>
int CallbackAdd(lua_State* L) { return CallbackAddOf<Traits<Callback<Sig>>>(L); }
template <class Sig>
int CallbackSub(lua_State* L) { return CallbackSubOf<Traits<Callback<Sig>>>(L); }
template <class Sig>
int CallbackEq(lua_State* L) { return CallbackEqOf<Traits<Callback<Sig>>>(L); }
template <class Sig>
int CallbackNew(lua_State* L) { return CallbackNewOf<Traits<Callback<Sig>>, &DelegateTraits<Sig>::Create>(L); }

}  // namespace detail

}  // namespace engine::lua
