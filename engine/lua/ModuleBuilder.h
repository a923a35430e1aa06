// A script module during registration, and the entry point Module(L, name).
//
//   ModuleBuilder ui = Module(L, "Pelkar").Module("UI");   // Pelkar.UI, made when missing
//   ui.Func("Helper", &Helper);                             // Pelkar.UI.Helper
//   ui.Class<Tweener>().Func("Play", &Tweener::Play).End(); // see ClassBuilder.h
//   ui.Module("Tweener").Delegate<void()>("OnFinish");      // beside Tweener's members
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/lua/Adapter.h"
#include "engine/lua/CallbackBase.h"
#include "engine/lua/ClassInfo.h"
#include "engine/lua/DelegateTraits.h"
#include "engine/lua/EnumInfo.h"
#include "engine/lua/HostObject.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/TableRef.h"

namespace engine::lua {

template <class T>
class ClassBuilder;
template <class E>
class EnumBuilder;
class LibraryBuilder;

// Marks a field read-only: .Var("id", &T::id, ReadOnly{}).
struct ReadOnly {};
// One constructor signature for New: .New(Ctor<>{}, Ctor<float, float>{}).
template <class... A>
struct Ctor {};

namespace detail {

// The per-state tables of one class registration.
struct ClassTables {
  TableRef class_table;
  TableRef members;
  TableRef meta;
  TableRef statics;
};

ClassTables BeginClass(lua_State* L, const TableRef& module, const std::string& path,
                       ClassInfo& info, std::string_view name, const ClassInfo* base);
// t[name] = value on top (popped), raw.
void SetField(lua_State* L, const TableRef& t, std::string_view name);
// Registers the script side of a callback type; the constructor function is on top.
void BeginDelegate(lua_State* L, ClassInfo& info, std::string_view name, const std::string& full_name,
                   lua_CFunction add, lua_CFunction sub, lua_CFunction eq);
TableRef BeginEnum(lua_State* L, const TableRef& module, EnumInfo& info, std::string_view name);
void EndEnum(lua_State* L, const TableRef& values, EnumInfo& info);
// Static-variable table of a library, with its metatable set.
TableRef BeginLibrary(lua_State* L, const TableRef& module, std::string_view name, TableRef* table);

template <class Sig>
void PushDelegateConstructor(lua_State* L, std::string_view name, const std::string& full_name) {
  ClassInfo& info = ClassOf<Callback<Sig>>();
  info.to_base = [](void* p) -> void* {
    return static_cast<CallbackBase*>(static_cast<Callback<Sig>*>(p));
  };
  DelegateTraits<Sig>::name = full_name;
  BeginDelegate(L, info, name, full_name, CallbackAdd<Sig>, CallbackSub<Sig>, CallbackEq<Sig>);
  lua_pushlightuserdata(L, const_cast<char*>(Intern(name)));
  lua_pushcclosure(L, CallbackNew<Sig>, 1);
}

template <class G>
constexpr bool IsStaticGetter() {
  if constexpr (std::is_member_pointer_v<G>) {
    return false;
  } else if constexpr (std::is_pointer_v<G> && std::is_function_v<std::remove_pointer_t<G>>) {
    return std::tuple_size_v<typename SignatureOf<G>::Params> == 0;
  } else if constexpr (std::is_pointer_v<G>) {
    return true;  // pointer to a static variable
  } else {
    return std::tuple_size_v<typename SignatureOf<G>::Params> == 0;
  }
}

}  // namespace detail

// A module: a named table (the global table for the global module).
class ModuleBuilder {
 public:
  ModuleBuilder(lua_State* L, TableRef table, std::string path)
      : m_L(L), m_table(std::move(table)), m_path(std::move(path)) {}

  lua_State* lua() const { return m_L; }
  const TableRef& table() const { return m_table; }
  const std::string& path() const { return m_path; }
  std::string Qualify(std::string_view name) const {
    return m_path.empty() ? std::string(name) : m_path + "." + std::string(name);
  }

  // The nested module `name`: an existing table there (a class of the same name, a module
  // opened before) is reused, so functions registered in it sit beside the class's members.
  ModuleBuilder Module(std::string_view name) const;

  // A class under its script name: the type's own name without namespaces unless given.
  template <class T, class Base = void>
  ClassBuilder<T> Class(std::string_view name = {});

  template <class E>
  EnumBuilder<E> Enum(std::string_view name);

  LibraryBuilder Library(std::string_view name);

  // A plain function of the module.
  template <class F>
  ModuleBuilder& Func(std::string_view name, F f) {
    PushFunction(m_L, std::move(f), name, m_path);
    detail::SetField(m_L, m_table, name);
    return *this;
  }
  template <auto F>
  ModuleBuilder& Func(std::string_view name) {
    PushFunction<F>(m_L, name, m_path);
    detail::SetField(m_L, m_table, name);
    return *this;
  }
  ModuleBuilder& Raw(std::string_view name, lua_CFunction f) {
    lua_pushcfunction(m_L, f);
    detail::SetField(m_L, m_table, name);
    return *this;
  }

  // The constructor function of callback type Sig, under `name` in this module.
  template <class Sig>
  ModuleBuilder& Delegate(std::string_view name) {
    detail::PushDelegateConstructor<Sig>(m_L, name, Qualify(name));
    detail::SetField(m_L, m_table, name);
    return *this;
  }

 private:
  lua_State* m_L;
  TableRef m_table;
  std::string m_path;
};

// The global module (no name), or the global module's child `name`.
ModuleBuilder Module(lua_State* L, std::string_view name = {});

// One entry of a state's registration log: the module's dotted path ("" for the global
// module), the script name and the kind ("class", "enum", "library" or "constructor").
struct Registration {
  std::string module;
  std::string name;
  std::string kind;
  friend bool operator==(const Registration&, const Registration&) = default;
};
// Every class, enumeration, library and callback constructor registered into L, in order.
// The builders note them; the log lives and dies with the state.
void NoteRegistration(lua_State* L, std::string_view module, std::string_view name, std::string_view kind);
std::vector<Registration> Registrations(lua_State* L);

}  // namespace engine::lua

// The builders define the templates that return them.
#include "engine/lua/ClassBuilder.h"
#include "engine/lua/EnumBuilder.h"
#include "engine/lua/LibraryBuilder.h"
