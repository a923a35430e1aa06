// Registration of one enumeration: its values and "IntToEnum".
//
//   Module(L).Enum<Style>("Style").Value("Once", Style::Once).Value("Loop", Style::Loop).End();
//   lua: Style.IntToEnum(1) == Style.Loop
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/lua/ModuleBuilder.h"

namespace engine::lua {

template <class E>
class EnumBuilder {
 public:
  EnumBuilder(ModuleBuilder module, TableRef values)
      : m_module(std::move(module)), m_values(std::move(values)) {}

  // One read-only variable per value, in declaration order.
  EnumBuilder& Value(std::string_view name, E value) {
    EnumInfo& info = EnumOf<E>();
    info.values.emplace_back(std::string(name), static_cast<int64_t>(value));
    PushEnum(m_module.lua(), info, static_cast<int64_t>(value));
    detail::SetField(m_module.lua(), m_values, name);
    return *this;
  }

  // Adds "IntToEnum".
  ModuleBuilder End() {
    detail::EndEnum(m_module.lua(), m_values, EnumOf<E>());
    return m_module;
  }

 private:
  ModuleBuilder m_module;
  TableRef m_values;
};

template <class E>
EnumBuilder<E> ModuleBuilder::Enum(std::string_view name) {
  NoteRegistration(m_L, m_path, name, "enum");
  return EnumBuilder<E>(*this, detail::BeginEnum(m_L, m_table, EnumOf<E>(), name));
}

}  // namespace engine::lua
