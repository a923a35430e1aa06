// Registration of one static library: functions and static variables.
//
//   Module(L).Library("LuaHelper").Func("Add", &Add).Var("volume", &g_volume).End();
//   lua: LuaHelper.Add(1, 2); LuaHelper.volume = 3
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/lua/ModuleBuilder.h"

namespace engine::lua {

// Functions are stored raw in the visible table, variables as accessors in the separate statics
// table, which the visible table's metatable closures consult. Each entry is stored as soon as it
// is named.
class LibraryBuilder {
 public:
  LibraryBuilder(ModuleBuilder module, TableRef table, TableRef statics, std::string name)
      : m_module(std::move(module)), m_table(std::move(table)), m_statics(std::move(statics)),
        m_name(std::move(name)) {}

  template <class F>
  LibraryBuilder& Func(std::string_view name, F f) {
    // Leaves the function on the stack for SetField to pop, so the pair keeps the stack balanced.
    PushFunction(m_module.lua(), std::move(f), name, m_name);
    detail::SetField(m_module.lua(), m_table, name);
    return *this;
  }
  template <auto F>
  LibraryBuilder& Func(std::string_view name) {
    PushFunction<F>(m_module.lua(), name, m_name);
    detail::SetField(m_module.lua(), m_table, name);
    return *this;
  }
  LibraryBuilder& Raw(std::string_view name, lua_CFunction f) {
    lua_pushcfunction(m_module.lua(), f);
    detail::SetField(m_module.lua(), m_table, name);
    return *this;
  }
  // A static variable: a pointer to a variable (read-write unless const) or a getter R()
  // with an optional setter void(V).
  template <class G>
  LibraryBuilder& Var(std::string_view name, G getter) {
    // A function pointer is a pointer as well, so it is excluded here and falls to the getter
    // branch. An int* serves as both getter and setter; a const int* gets NoSetter and writable
    // false.
    if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
      if constexpr (std::is_const_v<std::remove_pointer_t<G>>) return AddVar(name, getter, detail::NoSetter{}, false);
      else return AddVar(name, getter, getter, true);
    } else {
      return AddVar(name, getter, detail::NoSetter{}, false);
    }
  }
  template <class G, class S>
  LibraryBuilder& Var(std::string_view name, G getter, S setter) {
    return AddVar(name, getter, setter, true);
  }

  // Returns a copy of the module so the chain can go on there; there is nothing left to commit.
  ModuleBuilder End() { return m_module; }

 private:
  template <class G, class S>
  LibraryBuilder& AddVar(std::string_view name, G getter, S setter, bool writable) {
    detail::PushVar<detail::StaticVar<G, S>>(m_module.lua(), name, getter, setter, writable);
    detail::SetField(m_module.lua(), m_statics, name);
    return *this;
  }

  ModuleBuilder m_module;
  TableRef m_table;
  TableRef m_statics;
  std::string m_name;
};

}  // namespace engine::lua
