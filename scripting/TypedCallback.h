// Callback types with an identity of their own, one per tag, so that delegate types of one
// signature stay apart: their factories, names, delegate caches, checks and pushes.
//
//   struct OnFinish { using Signature = void(); };
//   scripting::TypedCallback<OnFinish> done = [] { ... };        // a Callback<void()> beneath
//   done += other;                                                // invocation lists as usual
//   scripting::TypedDelegateTraits<OnFinish>::factory = ...;     // the delegate bridge fills it
//   scripting::RegisterDelegate<OnFinish>(module, "OnFinish");   // lua: OnFinish(fn [, self])
//   lua: done = done + fn; done = done - fn                       -- "+" and "-" on the objects
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/lua/Lua.h"

namespace scripting {

template <class Tag>
class TypedCallback : public engine::lua::Callback<typename Tag::Signature> {
 public:
  using Base = engine::lua::Callback<typename Tag::Signature>;
  using Function = typename Base::Function;

  TypedCallback() = default;
  // Takes over an untyped chain; explicit, so two tags of one signature never mix silently.
  explicit TypedCallback(Base base) : Base(std::move(base)) {}
  // One host entry.
  template <class F>
    requires std::is_constructible_v<Function, F> && (!std::is_base_of_v<Base, std::decay_t<F>>)
  TypedCallback(F&& function)  // NOLINT: implicit, like a delegate
      : Base(Function(std::forward<F>(function))) {}

  TypedCallback& operator+=(const TypedCallback& other) {
    Base::operator+=(other);
    return *this;
  }
  friend TypedCallback operator+(TypedCallback a, const TypedCallback& b) { return a += b; }
};

// Per tag: the factory (function or none, self table or none, with-self flag) -> callback,
// the name used in error texts, and the making of a callback for a script function.
template <class Tag>
struct TypedDelegateTraits {
  using Callback = TypedCallback<Tag>;
  using Factory = std::function<Callback(engine::lua::FunctionRef, engine::lua::TableRef, bool)>;
  static inline Factory factory;
  // The scripts' dotted name of the constructor; set when it is registered.
  static inline std::string name;

  static std::string TypeName() {
    return name.empty() ? engine::lua::ShortTypeName(typeid(Tag).name()) : name;
  }

  // A callback for a script function; none gives the factory's callback for none. One script
  // delegate per (type, function, self table) and state is reused while it lives.
  static Callback Create(lua_State* L, const engine::lua::FunctionRef& function,
                         const engine::lua::TableRef& self) {
    if (!factory) {
      throw engine::lua::ScriptError(
          engine::lua::Format(engine::lua::kDelegateNotRegistered, {TypeName()}));
    }
    if (!function.alive()) return factory({}, {}, false);
    engine::lua::State* state = L != nullptr ? engine::lua::State::From(L) : nullptr;
    const void* key = &factory;
    if (state != nullptr) {
      if (auto cached = state->FindDelegate(key, function.identity(), self.identity())) {
        return Callback(Callback::Base::FromScript(std::move(cached)));
      }
    }
    Callback cb = factory(function, self, self.alive());
    if (state != nullptr && cb.script(0)) state->RememberDelegate(key, cb.script(0));
    return cb;
  }
};

}  // namespace scripting

// -- On the Lua stack ------------------------------------------------------------------------

namespace engine::lua {

// Callbacks reach the scripts as host objects of their own class; a script function (or nil)
// is accepted wherever one is expected.
template <class Tag>
struct Traits<scripting::TypedCallback<Tag>> {
  using Callback = scripting::TypedCallback<Tag>;
  static constexpr bool kValueLike = false;
  static std::string Name() { return scripting::TypedDelegateTraits<Tag>::TypeName(); }
  static void Push(lua_State* L, const Callback& value) {
    auto owner = std::make_shared<Callback>(value);
    Callback* ptr = owner.get();
    PushOwned(L, std::move(owner), ptr, ClassOf<Callback>());
  }
  static Callback* Boxed(lua_State* L, int idx) {
    Box* box = ToBox(L, idx);
    if (box == nullptr || box->cls != &ClassOf<Callback>()) return nullptr;
    return static_cast<Callback*>(box->ptr);
  }
  static bool Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    return t == LUA_TNIL || t == LUA_TFUNCTION || Boxed(L, idx) != nullptr;
  }
  static Callback Get(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    if (t == LUA_TNIL) return Callback{};
    if (t == LUA_TFUNCTION) {
      return scripting::TypedDelegateTraits<Tag>::Create(L, FunctionRef::FromStack(L, idx), {});
    }
    if (Callback* cb = Boxed(L, idx)) return *cb;
    throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
  }
};

}  // namespace engine::lua

namespace scripting {

namespace detail {

template <class Tag>
using TypedTraits = engine::lua::Traits<TypedCallback<Tag>>;

}  // namespace detail

// Registers the constructor of Tag's callbacks under `name` in the module (a class's table
// when the module shares the class's name), and the class of its objects.
template <class Tag>
void RegisterDelegate(const engine::lua::ModuleBuilder& module, std::string_view name) {
  using namespace engine::lua;
  using Callback = TypedCallback<Tag>;
  lua_State* L = module.lua();
  ClassInfo& info = ClassOf<Callback>();
  info.to_base = [](void* p) -> void* { return static_cast<CallbackBase*>(static_cast<Callback*>(p)); };
  const std::string full_name = module.Qualify(name);
  TypedDelegateTraits<Tag>::name = full_name;
  using T = detail::TypedTraits<Tag>;
  engine::lua::detail::BeginDelegate(L, info, name, full_name, engine::lua::detail::CallbackAddOf<T>,
                                     engine::lua::detail::CallbackSubOf<T>,
                                     engine::lua::detail::CallbackEqOf<T>);
  lua_pushlightuserdata(L, const_cast<char*>(Intern(name)));
  lua_pushcclosure(L, engine::lua::detail::CallbackNewOf<T, &TypedDelegateTraits<Tag>::Create>, 1);
  engine::lua::detail::SetField(L, module.table(), name);
}

}  // namespace scripting
