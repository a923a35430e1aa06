// Enumeration values on the script side: objects carrying their number, not plain numbers.
//
//   PushEnum(L, EnumOf<Kind>(), 3);      // the value of Kind whose number is 3
//   EnumBox* e = ToEnum(L, -1);           // e->value == 3
//   lua: Kind.IntToEnum(2.9) == Kind.B    -- truncated toward zero
#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/lua/LuaApi.h"

namespace engine::lua {

inline constexpr uint64_t kEnumMagic = 0x6665727275'6c6545ull;

// Process-wide facts of one enumeration; its per-state metatable and value cache live in
// the registry under the addresses of the *_key members.
struct EnumInfo {
  explicit EnumInfo(std::type_index t) : type(t) {}
  EnumInfo(const EnumInfo&) = delete;
  EnumInfo& operator=(const EnumInfo&) = delete;

  std::type_index type;
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;  // declaration order

  char metatable_key = 0;
  char cache_key = 0;

  const char* NameOf(int64_t value) const;  // nullptr for an undeclared number
};

struct EnumBox {
  uint64_t magic = kEnumMagic;
  const EnumInfo* info = nullptr;
  int64_t value = 0;
};

template <class E>
EnumInfo& EnumOf() {
  static EnumInfo info(typeid(E));
  return info;
}

// The enumeration value at idx, or nullptr.
inline EnumBox* ToEnum(lua_State* L, int idx) {
  auto* box = static_cast<EnumBox*>(lua_touserdata(L, idx));
  if (box == nullptr || lua_objlen(L, idx) != sizeof(EnumBox)) return nullptr;
  return box->magic == kEnumMagic ? box : nullptr;
}

// Pushes the value object with that number (one object per number and state).
void PushEnum(lua_State* L, const EnumInfo& info, int64_t value);

// "IntToEnum": upvalue 1 is the EnumInfo (light userdata).
int EnumIntToEnum(lua_State* L);

}  // namespace engine::lua
