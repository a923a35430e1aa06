// Registration of one class: functions, variables, "New", nested callback constructors.
//
//   Module(L).Class<Tweener, Base>("Tweener")
//       .Func("Play", &Tweener::Play)
//       .Var("duration", &Tweener::duration)     // read-write field
//       .Var("id", &Tweener::GetId)              // read-only getter
//   .End();                                      // back to the module
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/lua/ModuleBuilder.h"

namespace engine::lua {

// Registers one C++ type with Lua by writing its functions, variables and constructors into the
// tables that BeginClass hands over. ModuleBuilder::Class takes the type's process-wide ClassInfo,
// links it to its base and returns the builder; each chained call then pushes one value on the Lua
// stack and stores it under its name through SetField. Functions go to both the member table and
// the class table, instance variables to the member table and static variables to the statics
// table. End returns a copy of the module builder, so that registration can go on there.
template <class T>
class ClassBuilder {
 public:
  ClassBuilder(ModuleBuilder module, detail::ClassTables tables)
      : m_module(std::move(module)), m_tables(std::move(tables)) {}

  // A member function (instances call it with ":"), or a static function.
  template <class F>
  ClassBuilder& Func(std::string_view name, F f) {
    lua_State* L = m_module.lua();
    PushFunction(L, std::move(f), name, ClassOf<T>().name);
    // The duplicate gives each of the two SetField calls a value of its own, so one function is
    // reachable both from instances and from the class table.
    lua_pushvalue(L, -1);
    detail::SetField(L, m_tables.members, name);
    detail::SetField(L, m_tables.class_table, name);
    return *this;
  }

  // The same for a function known at compile time: .Func<&T::Play>("Play").
  template <auto F>
  ClassBuilder& Func(std::string_view name) {
    lua_State* L = m_module.lua();
    PushFunction<F>(L, name, ClassOf<T>().name);
    lua_pushvalue(L, -1);
    detail::SetField(L, m_tables.members, name);
    detail::SetField(L, m_tables.class_table, name);
    return *this;
  }

  // A field (read-write unless const) or a getter (read-only).
  template <class G>
  ClassBuilder& Var(std::string_view name, G getter) {
    if constexpr (std::is_member_object_pointer_v<G>) {
      using V = std::remove_reference_t<decltype(std::declval<T&>().*getter)>;
      // Constness comes from the field's declared type: an int field passes the same member
      // pointer as getter and setter, while a const int field gets NoSetter and writable = false.
      if constexpr (std::is_const_v<V>) return AddVar(name, getter, detail::NoSetter{}, false);
      else return AddVar(name, getter, getter, true);
    } else if constexpr (detail::IsStaticGetter<G>() && std::is_pointer_v<G> &&
                         !std::is_function_v<std::remove_pointer_t<G>>) {
      // A plain pointer to a variable: int* is read and written through the pointer, const int* is
      // only read. Function pointers were excluded above and fall through to the getter branch.
      if constexpr (std::is_const_v<std::remove_pointer_t<G>>) return AddVar(name, getter, detail::NoSetter{}, false);
      else return AddVar(name, getter, getter, true);
    } else {
      return AddVar(name, getter, detail::NoSetter{}, false);
    }
  }
  template <class G>
  ClassBuilder& Var(std::string_view name, G getter, ReadOnly) {
    return AddVar(name, getter, detail::NoSetter{}, false);
  }
  // The constraint leaves a ReadOnly tag to the overload above, so the third argument here is a
  // real setter.
  template <class G, class S>
    requires(!std::is_same_v<S, ReadOnly>)
  ClassBuilder& Var(std::string_view name, G getter, S setter) {
    return AddVar(name, getter, setter, true);
  }

  // "New" with no arguments, or one per signature given.
  ClassBuilder& New() { return New(Ctor<>{}); }
  template <class... C>
  ClassBuilder& New(C... ctors) {
    static_assert(!std::is_base_of_v<engine::Object, T>, "engine objects are not made by scripts");
    lua_State* L = m_module.lua();
    // Each signature becomes one lambda, and all are merged into a single "New": Ctor<>{} with
    // Ctor<int>{} gives one taking nothing and one taking an int. Unlike Func, the result goes to
    // the class table alone.
    PushFunction(L, Overload(MakeCtor(ctors)...), "New", ClassOf<T>().name, true);
    detail::SetField(L, m_tables.class_table, "New");
    return *this;
  }

  // A constructor of a callback type nested in this class, in the class's table.
  template <class Sig>
  ClassBuilder& Delegate(std::string_view name) {
    lua_State* L = m_module.lua();
    detail::PushDelegateConstructor<Sig>(L, name, ClassOf<T>().full_name + "." + std::string(name));
    detail::SetField(L, m_tables.class_table, name);
    return *this;
  }

  // A metamethod of the instances ("__add", "__len", ...).
  ClassBuilder& Meta(std::string_view name, lua_CFunction f) {
    // The function is pushed raw, without the PushFunction adapter that Func uses, so it must read
    // its arguments from the Lua stack and push its results itself.
    lua_pushcfunction(m_module.lua(), f);
    detail::SetField(m_module.lua(), m_tables.meta, name);
    return *this;
  }

  ModuleBuilder End() { return m_module; }

 private:
  // The parameter is only a tag: its type supplies A..., from which the lambda gets a fixed
  // signature.
  template <class... A>
  static auto MakeCtor(Ctor<A...>) {
    return [](A... args) { return std::make_shared<T>(args...); };
  }

  template <class G, class S>
  ClassBuilder& AddVar(std::string_view name, G getter, S setter, bool writable) {
    lua_State* L = m_module.lua();
    // The getter's type alone decides the table, at compile time; a static variable needs no
    // instance, so its accessor does not mention T.
    if constexpr (detail::IsStaticGetter<G>()) {
      detail::PushVar<detail::StaticVar<G, S>>(L, name, getter, setter, writable);
      detail::SetField(L, m_tables.statics, name);
    } else {
      detail::PushVar<detail::InstanceVar<T, G, S>>(L, name, getter, setter, writable);
      detail::SetField(L, m_tables.members, name);
    }
    return *this;
  }

  ModuleBuilder m_module;
  detail::ClassTables m_tables;
};

template <class T, class Base>
ClassBuilder<T> ModuleBuilder::Class(std::string_view name) {
  ClassInfo& info = ClassOf<T>();
  const ClassInfo* base = nullptr;
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the registered base must be a C++ base");
    base = &ClassOf<Base>();
    if constexpr (!std::is_base_of_v<engine::Object, T>) {
      // The cast goes through T* because a base may sit at an offset inside T: with Base 16 bytes
      // in, 0x1000 must become 0x1010, which a direct cast from void* would miss.
      info.to_base = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
  }
  return ClassBuilder<T>(*this, detail::BeginClass(m_L, m_table, m_path, info, name, base));
}

}  // namespace engine::lua
