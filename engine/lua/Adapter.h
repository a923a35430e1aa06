// Adapters generated from a host function's signature: check the arguments, convert them,
// call, push the result and the output parameters.
//
//   PushFunction(L, &Add, "Add", "MathHelper");     // lua_CFunction closure on the stack
//   PushFunction(L, Overload(&Load1, &Load2), "LoadPrefab", "LuaHelper");
//   PushFunction<&Add>(L, "Add", "MathHelper");     // known at compile time: no upvalue
//
// Callables by kind: free functions and stateless or capturing lambdas (arguments from
// stack index 1), member functions (the object at index 1, arguments after it), and
// overload sets. Parameters by kind:
//   T, const T&        converted from one argument
//   T& (T value-like)   one argument in, its final value returned as an extra result
//   T* (T value-like)   output only: takes no argument, returned as an extra result
//   Placeholder<T>&     output only in an argument slot whose value is not read
//   C*, C&             a host object (C& must not be nil); nil and destroyed give nullptr
//   lua_State*         the calling state; takes no argument
// Extra results follow the function's own result, in declaration order.
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaConfig.h"
#include "engine/lua/Messages.h"
#include "engine/lua/Stack.h"
#include "engine/lua/Trampoline.h"

namespace engine::lua {

// -- Signatures ----------------------------------------------------------------------------

template <class F>
struct Signature;
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Result = R;
  using Params = std::tuple<P...>;
  using Class = void;
  static constexpr bool kMember = false;
};
template <class R, class... P>
struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};
#define FERRULE_MEMBER_SIGNATURE(QUALIFIERS, MEMBER)                 \
  template <class R, class C, class... P>                           \
  struct Signature<R (C::*)(P...) QUALIFIERS> {                     \
    using Result = R;                                               \
    using Params = std::tuple<P...>;                                \
    using Class = C;                                                \
    static constexpr bool kMember = MEMBER;                         \
  };
FERRULE_MEMBER_SIGNATURE(, true)
FERRULE_MEMBER_SIGNATURE(const, true)
FERRULE_MEMBER_SIGNATURE(noexcept, true)
FERRULE_MEMBER_SIGNATURE(const noexcept, true)
#undef FERRULE_MEMBER_SIGNATURE

namespace detail {

// Lambdas: operator() is a member, but the script does not pass the lambda.
template <class F>
struct CallableSignature {
  using S = Signature<decltype(&F::operator())>;
  using Result = typename S::Result;
  using Params = typename S::Params;
  using Class = void;
  static constexpr bool kMember = false;
};
template <class F>
using SignatureOf = std::conditional_t<std::is_class_v<F>, CallableSignature<F>, Signature<F>>;

template <class T>
concept ValueLike = !std::is_base_of_v<engine::Object, T> && requires { requires Traits<T>::kValueLike; };

// A registered host class (the primary trait), as opposed to a type with a trait of its own.
template <class T>
concept HostClass = std::is_class_v<T> && requires { requires Traits<T>::kHostClass; };

// -- Parameters ----------------------------------------------------------------------------

template <class P>
struct Param {  // by value or const reference
  using V = std::remove_cvref_t<P>;
  static constexpr int kConsumes = 1;
  static constexpr bool kOut = false;
  using Storage = V;
  static Storage Load(lua_State* L, int idx) { return Traits<V>::Get(L, idx); }
  static bool Check(lua_State* L, int idx) { return Traits<V>::Check(L, idx); }
  static Storage& Pass(Storage& s) { return s; }
};

template <>
struct Param<lua_State*> {
  static constexpr int kConsumes = 0;
  static constexpr bool kOut = false;
  using Storage = lua_State*;
  static Storage Load(lua_State* L, int) { return L; }
  static bool Check(lua_State*, int) { return true; }
  static Storage Pass(Storage s) { return s; }
};

template <class T>
  requires HostClass<std::remove_const_t<T>>
struct Param<T*> {  // host object, may be none
  using C = std::remove_const_t<T>;
  static constexpr int kConsumes = 1;
  static constexpr bool kOut = false;
  using Storage = C*;
  static Storage Load(lua_State* L, int idx) { return GetPointer<C>(L, idx); }
  static bool Check(lua_State* L, int idx) { return Traits<C*>::Check(L, idx); }
  static Storage Pass(Storage s) { return s; }
};

template <class T>
  requires HostClass<std::remove_const_t<T>>
struct Param<T&> {  // host object, required
  using C = std::remove_const_t<T>;
  static constexpr int kConsumes = 1;
  static constexpr bool kOut = false;
  using Storage = C*;
  static Storage Load(lua_State* L, int idx) {
    C* p = GetPointer<C>(L, idx);
    if (p == nullptr) [[unlikely]] ThrowBadArgumentOf<Traits<C*>>(L, idx);
    return p;
  }
  static bool Check(lua_State* L, int idx) {
    return ToBox(L, idx) != nullptr && Traits<C*>::Check(L, idx);
  }
  static C& Pass(Storage s) { return *s; }
};

template <class T>
  requires ValueLike<T> && (!std::is_const_v<T>)
struct Param<T&> {  // by reference: in and out
  static constexpr int kConsumes = 1;
  static constexpr bool kOut = true;
  using Storage = T;
  static Storage Load(lua_State* L, int idx) { return Traits<T>::Get(L, idx); }
  static bool Check(lua_State* L, int idx) { return Traits<T>::Check(L, idx); }
  static T& Pass(Storage& s) { return s; }
  static void PushOut(lua_State* L, const Storage& s) { Traits<T>::Push(L, s); }
};

template <class T>
  requires ValueLike<T> && (!std::is_const_v<T>) && (!std::is_same_v<T, char>)
struct Param<T*> {  // output only
  static constexpr int kConsumes = 0;
  static constexpr bool kOut = true;
  using Storage = T;
  static Storage Load(lua_State*, int) { return T{}; }
  static bool Check(lua_State*, int) { return true; }
  static T* Pass(Storage& s) { return &s; }
  static void PushOut(lua_State* L, const Storage& s) { Traits<T>::Push(L, s); }
};

}  // namespace detail

// An output value in an argument slot whose value is never read: the script passes anything
// there (nil too) and gets the value back as an extra result.
template <class T>
struct Placeholder {
  T value{};
};

namespace detail {

template <class T>
struct Param<Placeholder<T>&> {
  static constexpr int kConsumes = 1;
  static constexpr bool kOut = true;
  using Storage = Placeholder<T>;
  static Storage Load(lua_State*, int) { return {}; }
  static bool Check(lua_State*, int) { return true; }
  static Placeholder<T>& Pass(Storage& s) { return s; }
  static void PushOut(lua_State* L, const Storage& s) { Traits<T>::Push(L, s.value); }
};

template <class... P>
constexpr int kArgCount = (Param<P>::kConsumes + ... + 0);

template <class... P>
constexpr std::array<int, sizeof...(P) + 1> Offsets() {
  std::array<int, sizeof...(P) + 1> out{};
  const int consumes[] = {Param<P>::kConsumes..., 0};
  int at = 0;
  for (size_t i = 0; i < sizeof...(P); ++i) {
    out[i] = at;
    at += consumes[i];
  }
  return out;
}

// -- Results -------------------------------------------------------------------------------

template <class R>
void PushResult(lua_State* L, R&& r) {
  using V = std::remove_cvref_t<R>;
  if constexpr (std::is_pointer_v<V> && std::is_class_v<std::remove_pointer_t<V>>) {
    using C = std::remove_const_t<std::remove_pointer_t<V>>;
    Traits<C*>::Push(L, const_cast<C*>(r));
  } else if constexpr (std::is_lvalue_reference_v<R> && HostClass<V>) {
    Traits<V*>::Push(L, const_cast<V*>(&r));
  } else {
    Push(L, r);
  }
}

// Converts the arguments from `first` on, calls, pushes; returns the number of results.
template <class R, class... P, class Call>
int CallWith(lua_State* L, int first, std::tuple<P...>*, Call&& call) {
  constexpr auto kOffsets = Offsets<P...>();
  return [&]<size_t... I>(std::index_sequence<I...>) -> int {
    std::tuple<typename Param<P>::Storage...> storage{Param<P>::Load(L, first + kOffsets[I])...};
    int results = 0;
    if constexpr (std::is_void_v<R>) {
      call(Param<P>::Pass(std::get<I>(storage))...);
    } else {
      PushResult<R>(L, call(Param<P>::Pass(std::get<I>(storage))...));
      results = 1;
    }
    [[maybe_unused]] auto push_out = [&]<size_t J>() {
      using Q = std::tuple_element_t<J, std::tuple<P...>>;
      if constexpr (Param<Q>::kOut) {
        Param<Q>::PushOut(L, std::get<J>(storage));
        ++results;
      }
    };
    (push_out.template operator()<I>(), ...);
    return results;
  }(std::index_sequence_for<P...>{});
}

template <class... P>
bool CheckAll(lua_State* L, int first, std::tuple<P...>*) {
  constexpr auto kOffsets = Offsets<P...>();
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return (Param<P>::Check(L, first + kOffsets[I]) && ...);
  }(std::index_sequence_for<P...>{});
}

template <class... P>
constexpr int CountOf(std::tuple<P...>*) {
  return kArgCount<P...>;
}

// -- Errors, out of line -------------------------------------------------------------------

// "attempt to index {name} on a nil value".
[[noreturn, gnu::cold]] void ThrowIndexNil(const char* name);
// A call with no signature of that many arguments: "no overload for method takes '{top}'
// arguments", or for a constructor "invalid arguments to ctor method: {type}.New".
[[noreturn, gnu::cold]] void ThrowArgumentCount(int top, const char* type_name, bool ctor);
// No signature of an overload set takes these arguments.
[[noreturn, gnu::cold]] void ThrowNoOverload(const char* name, const char* type_name, bool ctor);

// The object of a member call, or throws "attempt to index {name} on a nil value". `name`
// is read only when throwing.
template <class C, class Name>
C* Self(lua_State* L, const Name& name) {
  C* self = GetPointer<C>(L, 1);
  if (self == nullptr) [[unlikely]] ThrowIndexNil(name());
  return self;
}

// -- One callable --------------------------------------------------------------------------

template <class F>
struct Callable {
  using S = SignatureOf<F>;
  using R = typename S::Result;
  using Params = typename S::Params;
  static constexpr bool kMember = S::kMember;
  static constexpr int kArgs = CountOf(static_cast<Params*>(nullptr)) + (kMember ? 1 : 0);

  static bool Check(lua_State* L) {
    if constexpr (kMember) {
      using C = typename S::Class;
      if (!Traits<C*>::Check(L, 1) || lua_isnil(L, 1)) return false;
    }
    return CheckAll(L, kMember ? 2 : 1, static_cast<Params*>(nullptr));
  }

  template <class Name>
  static int Run(lua_State* L, F& f, const Name& name) {
    if constexpr (kMember) {
      using C = typename S::Class;
      C* self = Self<C>(L, name);
      return CallWith<R>(L, 2, static_cast<Params*>(nullptr),
                         [&](auto&&... a) -> R { return (self->*f)(std::forward<decltype(a)>(a)...); });
    } else {
      return CallWith<R>(L, 1, static_cast<Params*>(nullptr),
                         [&](auto&&... a) -> R { return f(std::forward<decltype(a)>(a)...); });
    }
  }
};

}  // namespace detail

// -- Overload sets -------------------------------------------------------------------------

template <class... F>
struct OverloadSet {
  std::tuple<F...> functions;
};

// Signatures tried by argument count, then by argument types in declaration order.
template <class... F>
OverloadSet<F...> Overload(F... functions) {
  return OverloadSet<F...>{std::tuple<F...>(functions...)};
}

namespace detail {

template <class F>
struct AdapterData {
  F f;
  const char* name;
  const char* type_name;
  bool ctor;
};

template <class F>
struct Dispatch {
  static int Run(lua_State* L, AdapterData<F>& d) {
    const int top = lua_gettop(L);
    if (top != Callable<F>::kArgs) [[unlikely]] ThrowArgumentCount(top, d.type_name, d.ctor);
    return Callable<F>::Run(L, d.f, [&d] { return d.name; });
  }
};

template <class... F>
struct Dispatch<OverloadSet<F...>> {
  static int Run(lua_State* L, AdapterData<OverloadSet<F...>>& d) {
    const int top = lua_gettop(L);
    const int same_count = ((Callable<F>::kArgs == top ? 1 : 0) + ... + 0);
    int results = -1;
    if (same_count > 0) {
      auto attempt = [&](auto& f) {
        using G = std::remove_reference_t<decltype(f)>;
        if (results >= 0 || Callable<G>::kArgs != top) return;
        if (same_count > 1 && !Callable<G>::Check(L)) return;
        results = Callable<G>::Run(L, f, [&d] { return d.name; });
      };
      std::apply([&](auto&... f) { (attempt(f), ...); }, d.f.functions);
    }
    if (results < 0) [[unlikely]] ThrowNoOverload(d.name, d.type_name, d.ctor);
    return results;
  }
};

// The body of every adapter of F; one copy, which the C functions below jump to.
template <class F>
[[gnu::noinline]] int RunAdapter(lua_State* L, AdapterData<F>& d) {
  return Protect(L, [&d] { return d.name; }, [&] { return Dispatch<F>::Run(L, d); });
}

// The adapter that finds its data through its closure's one upvalue.
template <class F>
int Adapter(lua_State* L) {
  return RunAdapter<F>(L, *static_cast<AdapterData<F>*>(lua_touserdata(L, lua_upvalueindex(1))));
}

// -- Slot adapters -------------------------------------------------------------------------
//
// Explanation for the slots: an adapter made at run time (.Func("Sum4", &Sum4)) must find
// its function on every call, and LuaJIT spends about as many instructions reaching an
// upvalue as converting four numbers. So each function pointer type has kAdapterSlots
// process-wide slots, each with a C function of its own that reads its slot directly, as
// fast as the compile-time form. A registration takes the slot already holding the same
// function and names (a state made again reuses it) or a free one; once all are taken, it
// falls back to the upvalue. A slot is written once, before any closure of it exists, and
// never changes after, so calls read it without a lock.

template <class F>
concept SlotCallable = std::is_pointer_v<F> || std::is_member_function_pointer_v<F>;

template <class F>
struct AdapterSlots {
  static inline AdapterData<F> data[kAdapterSlots]{};
  static inline int used = 0;
};

// Guards every F's slot bookkeeping (registration only).
std::mutex& AdapterSlotsMutex();

template <class F, int I>
int SlotAdapter(lua_State* L) {
  return RunAdapter<F>(L, AdapterSlots<F>::data[I]);
}

template <class F, size_t... I>
constexpr std::array<lua_CFunction, sizeof...(I)> SlotAdapterTable(std::index_sequence<I...>) {
  return {&SlotAdapter<F, static_cast<int>(I)>...};
}

// The slot adapter serving d, or nullptr when F's slots are all taken by others.
template <class F>
lua_CFunction TakeSlot(const AdapterData<F>& d) {
  static constexpr auto kAdapters = SlotAdapterTable<F>(std::make_index_sequence<kAdapterSlots>{});
  std::lock_guard lock(AdapterSlotsMutex());
  auto& slots = AdapterSlots<F>::data;
  int& used = AdapterSlots<F>::used;
  for (int i = 0; i < used; ++i) {
    const AdapterData<F>& s = slots[i];
    // Names are interned: equal texts have equal pointers.
    if (s.f == d.f && s.name == d.name && s.type_name == d.type_name && s.ctor == d.ctor) {
      return kAdapters[i];
    }
  }
  if (used == kAdapterSlots) return nullptr;
  slots[used] = d;
  return kAdapters[used++];
}

template <class T>
int DestroyUserdata(lua_State* L) {
  static_cast<T*>(lua_touserdata(L, 1))->~T();
  return 0;
}

// Full userdata holding a T, with a "__gc" when T needs destroying.
template <class T>
T* NewUserdata(lua_State* L, T&& value) {
  using U = std::remove_cvref_t<T>;
  U* p = new (lua_newuserdata(L, sizeof(U))) U(std::forward<T>(value));
  if constexpr (!std::is_trivially_destructible_v<U>) {
    lua_newtable(L);
    lua_pushcfunction(L, DestroyUserdata<U>);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
  }
  return p;
}

}  // namespace detail

// Pushes the adapter of f as a C closure. type_name and name appear in the error texts.
template <class F>
void PushFunction(lua_State* L, F f, std::string_view name, std::string_view type_name,
                  bool ctor = false) {
  using D = detail::AdapterData<F>;
  if constexpr (detail::SlotCallable<F>) {
    if (lua_CFunction slot = detail::TakeSlot<F>(D{f, Intern(name), Intern(type_name), ctor})) {
      lua_pushcfunction(L, slot);
      return;
    }
  }
  // Otherwise one upvalue: the full userdata owning the data while the closure lives. Every
  // call reads it; LuaJIT finds a full userdata's address with less work than a light
  // userdata's, which it must rebuild from its segment map.
  detail::NewUserdata(L, D{std::move(f), Intern(name), Intern(type_name), ctor});
  lua_pushcclosure(L, detail::Adapter<F>, 1);
}

// The same adapter for a function known at compile time: no upvalue, and the call can be
// inlined. Used by .Func<&F>(name), the form for the hottest bindings.
namespace detail {

template <auto F>
struct StaticAdapterNames {
  static inline const char* name = "?";
  static inline const char* type_name = "?";
};

template <auto F>
int StaticAdapter(lua_State* L) {
  using Fn = decltype(F);
  auto name = [] { return StaticAdapterNames<F>::name; };
  return Protect(L, name, [&] {
    const int top = lua_gettop(L);
    if (top != Callable<Fn>::kArgs) [[unlikely]] ThrowArgumentCount(top, nullptr, false);
    Fn f = F;
    return Callable<Fn>::Run(L, f, name);
  });
}

}  // namespace detail

template <auto F>
void PushFunction(lua_State* L, std::string_view name, std::string_view type_name) {
  detail::StaticAdapterNames<F>::name = Intern(name);
  detail::StaticAdapterNames<F>::type_name = Intern(type_name);
  lua_pushcfunction(L, detail::StaticAdapter<F>);
}

// -- Variables -----------------------------------------------------------------------------

namespace detail {

template <class G, class S>
struct PropData : PropEntry {
  G getter;
  S setter;
};

struct NoSetter {};

template <class T>
using SetterValue = std::remove_cvref_t<std::tuple_element_t<
    std::tuple_size_v<typename SignatureOf<T>::Params> - 1, typename SignatureOf<T>::Params>>;

// Instance variable of class C: getter is a data member pointer, a member function or a
// function taking C&; setter likewise (or NoSetter).
template <class C, class G, class S>
struct InstanceVar {
  using D = PropData<G, S>;
  static int Get(lua_State* L, const PropEntry* e) {
    const D* d = static_cast<const D*>(e);
    auto name = [e] { return e->name; };
    return Protect(L, name, [&] {
      C* self = Self<C>(L, name);
      if constexpr (std::is_member_object_pointer_v<G>) {
        Push(L, self->*(d->getter));  // a field of class type goes out as a copy
      } else {
        PushResult<decltype(std::invoke(d->getter, *self))>(L, std::invoke(d->getter, *self));
      }
      return 1;
    });
  }
  static int Set(lua_State* L, const PropEntry* e) {
    const D* d = static_cast<const D*>(e);
    auto name = [e] { return e->name; };
    return Protect(L, name, [&] {
      C* self = Self<C>(L, name);
      if constexpr (std::is_member_object_pointer_v<S>) {
        using V = std::remove_cvref_t<decltype(self->*(d->setter))>;
        self->*(d->setter) = Param<V>::Load(L, 3);
      } else {
        using V = SetterValue<S>;
        std::invoke(d->setter, *self, Param<V>::Load(L, 3));
      }
      return 0;
    });
  }
};

// Static variable: getter R() or a pointer to a variable; setter void(V) or the pointer.
template <class G, class S>
struct StaticVar {
  using D = PropData<G, S>;
  static int Get(lua_State* L, const PropEntry* e) {
    const D* d = static_cast<const D*>(e);
    return Protect(L, [e] { return e->name; }, [&] {
      if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
        PushResult<decltype(*d->getter)>(L, *d->getter);
      } else {
        PushResult<decltype(d->getter())>(L, d->getter());
      }
      return 1;
    });
  }
  static int Set(lua_State* L, const PropEntry* e) {
    const D* d = static_cast<const D*>(e);
    return Protect(L, [e] { return e->name; }, [&] {
      if constexpr (std::is_pointer_v<S> && !std::is_function_v<std::remove_pointer_t<S>>) {
        *d->setter = Param<std::remove_cvref_t<decltype(*d->setter)>>::Load(L, 3);
      } else {
        d->setter(Param<SetterValue<S>>::Load(L, 3));
      }
      return 0;
    });
  }
};

template <class Accessors, class G, class S>
void PushVar(lua_State* L, std::string_view name, G getter, S setter, bool writable) {
  using D = PropData<G, S>;
  static_assert(std::is_trivially_destructible_v<D>, "variable accessors must be plain pointers");
  auto* d = new (lua_newuserdata(L, sizeof(D))) D();
  d->getter = getter;
  d->setter = setter;
  d->name = Intern(name);
  d->get = &Accessors::Get;
  if constexpr (!std::is_same_v<S, NoSetter>) d->set = writable ? &Accessors::Set : nullptr;
  (void)writable;
}

}  // namespace detail

}  // namespace engine::lua
