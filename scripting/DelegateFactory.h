// The delegate bridge: script functions (with an optional self table) as host callbacks of
// the registered callback types, and their removal from invocation lists.
//
//   DelegateFactory::Register<std::tuple<System::Action, ...>>();   // each new state's rows
//   auto each = DelegateFactory::CreateDelegate<System::Action1<int>>(fn);        // fn(n)
//   auto done = DelegateFactory::CreateDelegate<Pelkar::UI::Tweener::OnFinish>(fn, self);
//   done();                                     // fn(self)
//   each = DelegateFactory::RemoveDelegate(each, fn);   // without the first entry calling fn
//   DelegateFactory::CreateDelegate<Unlisted>(fn);      // throws "Delegate Unlisted not register"
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/lua/Lua.h"
#include "scripting/TypedCallback.h"

// Static, main thread only. The registry is filled at every script state's creation from the
// row table of the binding table's owner, and is the same each time.
class DelegateFactory {
 public:
  // One registered type: its row, its check and push on the Lua stack.
  struct Entry {
    int row = 0;
    std::type_index type = typeid(void);
    bool (*check)(lua_State* L, int idx) = nullptr;
    // Pushes a callback of this type (the object must be one) as a host object.
    void (*push)(lua_State* L, const engine::lua::CallbackBase& callback) = nullptr;
  };

  // Empties the registry and fills it from Rows, a std::tuple of callback tags, in row order:
  // the factories, then each type's check, then each type's push.
  template <class Rows>
  static void Register();

  // A callback of type Tag calling func (none gives the type's shared no-op). Throws
  // ScriptError "Delegate {0} not register" for a type outside the registry.
  template <class Tag>
  static scripting::TypedCallback<Tag> CreateDelegate(const engine::lua::FunctionRef& func) {
    return Make<Tag>(func, {});
  }
  // The same with a self table, which the function receives first.
  template <class Tag>
  static scripting::TypedCallback<Tag> CreateDelegate(const engine::lua::FunctionRef& func,
                                                      const engine::lua::TableRef& self) {
    return Make<Tag>(func, self);
  }

  // obj without its first entry calling func; unchanged when none does. The removed
  // delegate's references go to the state's release queue once nothing else holds them.
  template <class Tag>
  static scripting::TypedCallback<Tag> RemoveDelegate(scripting::TypedCallback<Tag> obj,
                                                      const engine::lua::FunctionRef& func) {
    if (func.alive()) obj.RemoveFunction(func.identity());
    return obj;
  }
  // obj without its first entry equal to dg's: the same host entry, or a script delegate with
  // the same function and self table.
  template <class Tag>
  static scripting::TypedCallback<Tag> RemoveDelegate(scripting::TypedCallback<Tag> obj,
                                                      const scripting::TypedCallback<Tag>& dg) {
    obj.Remove(dg);
    return obj;
  }

  // The type's no-op: made on first use, shared for the rest of the process; invoking it
  // does nothing and gives false or 0.
  template <class Tag>
  static const scripting::TypedCallback<Tag>& NoOp();

  static const Entry* Find(std::type_index type);
  // Empties the registry (the start of Register).
  static void Clear();
  static void Add(const Entry& entry);
  // Registered types in row order.
  static std::vector<std::type_index> Types();

 private:
  template <class Tag>
  static scripting::TypedCallback<Tag> Make(const engine::lua::FunctionRef& func,
                                            const engine::lua::TableRef& self) {
    if (Find(typeid(Tag)) == nullptr) {
      throw engine::lua::ScriptError(engine::lua::Format(
          engine::lua::kDelegateNotRegistered, {scripting::TypedDelegateTraits<Tag>::TypeName()}));
    }
    return scripting::TypedDelegateTraits<Tag>::Create(func.lua(), func, self);
  }
};

namespace scripting::detail {

// The generated factory of each row: the shared no-op for none, else a callback whose one
// entry calls a new script delegate (with the self table first when flag is set).
template <class Tag>
TypedCallback<Tag> Factory(engine::lua::FunctionRef func, engine::lua::TableRef self, bool with_self) {
  if (!func.alive()) return DelegateFactory::NoOp<Tag>();
  auto delegate = std::make_shared<engine::lua::ScriptDelegate>(
      std::move(func), with_self ? std::move(self) : engine::lua::TableRef{});
  return TypedCallback<Tag>(TypedCallback<Tag>::Base::FromScript(std::move(delegate)));
}

template <class Tag>
void PushAs(lua_State* L, const engine::lua::CallbackBase& callback) {
  engine::lua::Traits<TypedCallback<Tag>>::Push(L, dynamic_cast<const TypedCallback<Tag>&>(callback));
}

template <class Rows, class F>
void ForEachRow(F&& f) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (f.template operator()<std::tuple_element_t<I, Rows>>(static_cast<int>(I) + 1), ...);
  }(std::make_index_sequence<std::tuple_size_v<Rows>>{});
}

template <class Sig>
struct NoOpOf;
template <class R, class... A>
struct NoOpOf<R(A...)> {
  static R Run(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

}  // namespace scripting::detail

template <class Tag>
const scripting::TypedCallback<Tag>& DelegateFactory::NoOp() {
  static const scripting::TypedCallback<Tag> noop(&scripting::detail::NoOpOf<typename Tag::Signature>::Run);
  return noop;
}

template <class Rows>
void DelegateFactory::Register() {
  using namespace scripting::detail;
  Clear();
  ForEachRow<Rows>([]<class Tag>(int row) {
    Entry entry;
    entry.row = row;
    entry.type = typeid(Tag);
    Add(entry);
  });
  ForEachRow<Rows>([]<class Tag>(int) { scripting::TypedDelegateTraits<Tag>::factory = &Factory<Tag>; });
  ForEachRow<Rows>([]<class Tag>(int) {
    Entry entry = *Find(typeid(Tag));
    entry.check = &engine::lua::Traits<scripting::TypedCallback<Tag>>::Check;
    entry.push = &PushAs<Tag>;
    Add(entry);
  });
}
