// One trait per C++ type: how a value is pushed to, checked on and read from the Lua stack.
//
//   Traits<int>::Push(L, 3);
//   Traits<int>::Check(L, -1);         // true: a number
//   int n = Traits<int>::Get(L, -1);   // 3; throws ArgumentError on a mismatch
//   Push(L, std::string("text"));      // deduces the trait
//
// Each trait has Name() (the expected type in argument errors), Push, Check (used to pick an
// overload; no conversion) and Get (converts or throws ArgumentError naming the position).
// Numbers accept numeric texts, as Lua's own library does. Integers take numbers truncated toward zero; NaN, infinities and numbers outside the
// integer's range are argument errors. Host classes: pointers and handles read nil and
// destroyed objects as nullptr; a plain class by value is copied in and out.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/lua/ByteBuffer.h"
#include "engine/lua/ClassInfo.h"
#include "engine/lua/EnumInfo.h"
#include "engine/lua/HostObject.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptError.h"

namespace engine {
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Rect;
struct Vector2Int;
struct Vector3Int;
struct BoundsInt;
}  // namespace engine

namespace engine::lua {

class Reference;
class FunctionRef;
class TableRef;
class ByteBufferRef;
template <class Sig>
class Callback;

namespace detail {

// The argument error of a trait for the value at idx: the trait's name is asked only here,
// off the call path of every adapter.
template <class Trait>
[[noreturn, gnu::cold, gnu::noinline]] void ThrowBadArgumentOf(lua_State* L, int idx) {
  ThrowBadArgument(L, idx, Trait::Name());
}

// The same for a number that is no integer of the wanted type.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowBadInteger(int idx, const char* got) {
  throw ArgumentError(idx, "integer", got);
}

}  // namespace detail

// The primary trait: a plain host class passed by value (a copy each way).
template <class T>
struct Traits {
  static constexpr bool kValueLike = false;
  static constexpr bool kHostClass = true;  // only here: specializations are not host classes
  static std::string Name() { return ClassOf<T>().name; }
  static void Push(lua_State* L, const T& value) {
    static_assert(std::is_class_v<T> && std::is_copy_constructible_v<T>,
                  "no Traits for this type: add a specialization beside the type");
    static_assert(!std::is_base_of_v<engine::Object, T>,
                  "engine objects pass as pointers or handles, never by value");
    auto owner = std::make_shared<T>(value);
    T* ptr = owner.get();
    PushOwned(L, std::move(owner), ptr, ClassOf<T>());
  }
  static bool Check(lua_State* L, int idx) {
    Box* box = ToBox(L, idx);
    return box != nullptr && !box->cls->is_object && CastPlain(box, ClassOf<T>()) != nullptr;
  }
  static T Get(lua_State* L, int idx) {
    static_assert(std::is_copy_constructible_v<T>, "a class passed by value must copy");
    if (Box* box = ToBox(L, idx); box != nullptr && !box->cls->is_object) {
      if (void* p = CastPlain(box, ClassOf<T>())) return *static_cast<T*>(p);
    }
    detail::ThrowBadArgumentOf<Traits>(L, idx);
  }
};

// The types with a specialization in another header, declared here beside the primary: a
// file that pushes one without including its header stops at compile time (incomplete type)
// instead of quietly taking the primary and sending an empty userdata.
template <>
struct Traits<engine::Vector2>;
template <>
struct Traits<engine::Vector3>;
template <>
struct Traits<engine::Vector4>;
template <>
struct Traits<engine::Quaternion>;
template <>
struct Traits<engine::Color>;
template <>
struct Traits<engine::Rect>;
template <>
struct Traits<engine::Vector2Int>;
template <>
struct Traits<engine::Vector3Int>;
template <>
struct Traits<engine::BoundsInt>;
template <>
struct Traits<Reference>;
template <>
struct Traits<FunctionRef>;
template <>
struct Traits<TableRef>;
template <>
struct Traits<ByteBufferRef>;
template <class Sig>
struct Traits<Callback<Sig>>;

// -- Booleans and numbers ------------------------------------------------------------------

template <>
struct Traits<bool> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "boolean"; }
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
  static bool Check(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TBOOLEAN; }
  static bool Get(lua_State* L, int idx) {
    if (!Check(L, idx)) detail::ThrowBadArgumentOf<Traits>(L, idx);
    return lua_toboolean(L, idx) != 0;
  }
};

// The number at idx; numeric texts count, as in luaL_checknumber. One API call on the
// common path: the type is asked only when the value reads as 0.
inline double GetNumber(lua_State* L, int idx) {
  const double d = lua_tonumber(L, idx);
  if (d == 0 && !lua_isnumber(L, idx)) [[unlikely]] ThrowBadArgument(L, idx, "number");
  return d;
}

// A number as an integer of type T, truncated toward zero; throws for NaN, infinities and
// numbers outside T.
template <std::integral T>
T ToInteger(double number, int idx) {
  if (std::isnan(number)) [[unlikely]] detail::ThrowBadInteger(idx, "nan");
  if (std::isinf(number)) [[unlikely]] detail::ThrowBadInteger(idx, "inf");
  const double t = std::trunc(number);
  const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
  const double low = std::is_signed_v<T> ? -high : 0.0;
  if (t < low || t >= high) [[unlikely]] detail::ThrowBadInteger(idx, "out-of-range number");
  return static_cast<T>(t);
}

template <class T>
  requires(std::integral<T> && !std::same_as<T, bool>)
struct Traits<T> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "number"; }
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static bool Check(lua_State* L, int idx) { return lua_isnumber(L, idx) != 0; }
  static T Get(lua_State* L, int idx) { return ToInteger<T>(GetNumber(L, idx), idx); }
};

template <std::floating_point T>
struct Traits<T> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "number"; }
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static bool Check(lua_State* L, int idx) { return lua_isnumber(L, idx) != 0; }
  static T Get(lua_State* L, int idx) { return static_cast<T>(GetNumber(L, idx)); }
};

// -- Texts and bytes -----------------------------------------------------------------------

// Numbers are taken as texts, as Lua itself does; nil is an error.
template <>
struct Traits<std::string> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "string"; }
  static void Push(lua_State* L, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
  }
  static bool Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    return t == LUA_TSTRING || t == LUA_TNUMBER;
  }
  static std::string Get(lua_State* L, int idx) {
    if (!Check(L, idx)) detail::ThrowBadArgumentOf<Traits>(L, idx);
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return std::string(s, len);
  }
};

// A view into the script's string: valid for the duration of the call only.
template <>
struct Traits<std::string_view> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "string"; }
  static void Push(lua_State* L, std::string_view value) {
    lua_pushlstring(L, value.data(), value.size());
  }
  static bool Check(lua_State* L, int idx) { return Traits<std::string>::Check(L, idx); }
  static std::string_view Get(lua_State* L, int idx) {
    if (!Check(L, idx)) detail::ThrowBadArgumentOf<Traits>(L, idx);
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return std::string_view(s, len);
  }
};

template <>
struct Traits<const char*> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "string"; }
  static void Push(lua_State* L, const char* value) {
    if (value == nullptr) lua_pushnil(L);
    else lua_pushstring(L, value);
  }
  static bool Check(lua_State* L, int idx) { return Traits<std::string>::Check(L, idx); }
  static const char* Get(lua_State* L, int idx) {
    if (!Check(L, idx)) detail::ThrowBadArgumentOf<Traits>(L, idx);
    return lua_tostring(L, idx);
  }
};

template <>
struct Traits<ByteBuffer> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "string"; }
  static void Push(lua_State* L, const ByteBuffer& value) {
    lua_pushlstring(L, value.bytes.data(), value.bytes.size());
  }
  static bool Check(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }
  static ByteBuffer Get(lua_State* L, int idx) {
    if (!Check(L, idx)) detail::ThrowBadArgumentOf<Traits>(L, idx);
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return ByteBuffer{std::string(s, len)};
  }
};

// -- Enumerations --------------------------------------------------------------------------

// Enumeration objects of E; a number is accepted as well and truncated toward zero.
template <class E>
  requires std::is_enum_v<E>
struct Traits<E> {
  static constexpr bool kValueLike = true;
  using U = std::underlying_type_t<E>;
  static std::string Name() { return EnumOf<E>().name; }
  static void Push(lua_State* L, E value) {
    PushEnum(L, EnumOf<E>(), static_cast<int64_t>(value));
  }
  static bool Check(lua_State* L, int idx) {
    if (lua_type(L, idx) == LUA_TNUMBER) return true;
    EnumBox* e = ToEnum(L, idx);
    return e != nullptr && e->info == &EnumOf<E>();
  }
  static E Get(lua_State* L, int idx) {
    if (lua_type(L, idx) == LUA_TNUMBER) return static_cast<E>(ToInteger<U>(lua_tonumber(L, idx), idx));
    EnumBox* e = ToEnum(L, idx);
    if (e == nullptr || e->info != &EnumOf<E>()) detail::ThrowBadArgumentOf<Traits>(L, idx);
    return static_cast<E>(e->value);
  }
};

// -- Host objects --------------------------------------------------------------------------

// The object at idx as T* (nullptr for nil and for destroyed engine objects); throws when
// the value is something else.
template <class T>
T* GetPointer(lua_State* L, int idx, bool* matched = nullptr) {
  if (matched) *matched = true;
  Box* box = ToBox(L, idx);
  if (box != nullptr) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      if (box->cls->is_object) {
        auto* object = static_cast<engine::Object*>(box->ptr);
        if (box->cls->DerivesFrom(ClassOf<T>())) return box->alive() ? static_cast<T*>(object) : nullptr;
        // A C++ base the scripts never saw registered (a member bound from engine::Object).
        if (!box->alive()) {
          if (matched) *matched = true;
          return nullptr;
        }
        if (T* p = dynamic_cast<T*>(object)) return p;
      }
    } else {
      if (!box->cls->is_object) {
        if (void* p = CastPlain(box, ClassOf<T>())) return static_cast<T*>(p);
      }
    }
  } else if (lua_isnil(L, idx)) {
    return nullptr;
  }
  if (matched) {
    *matched = false;
    return nullptr;
  }
  ThrowBadArgument(L, idx, ClassOf<T>().name);
}

template <class T>
  requires std::is_class_v<T>
struct Traits<T*> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return ClassOf<T>().name; }
  static void Push(lua_State* L, T* value) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      PushObject(L, value, ClassOf<T>());
    } else {
      // A plain object the host keeps: the userdata does not own it.
      PushShared(L, nullptr, value, ClassOf<T>());
    }
  }
  static bool Check(lua_State* L, int idx) {
    bool matched = false;
    GetPointer<T>(L, idx, &matched);
    return matched;
  }
  static T* Get(lua_State* L, int idx) { return GetPointer<T>(L, idx); }
};

template <class T>
struct Traits<engine::Handle<T>> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return ClassOf<T>().name; }
  static void Push(lua_State* L, const engine::Handle<T>& value) {
    PushObject(L, value.get(), ClassOf<T>());
  }
  static bool Check(lua_State* L, int idx) { return Traits<T*>::Check(L, idx); }
  static engine::Handle<T> Get(lua_State* L, int idx) { return engine::Handle<T>(GetPointer<T>(L, idx)); }
};

// A plain object shared between host and scripts: identity holds while the userdata lives.
template <class T>
struct Traits<std::shared_ptr<T>> {
  static_assert(!std::is_base_of_v<engine::Object, T>, "engine objects pass as handles");
  static constexpr bool kValueLike = false;
  static std::string Name() { return ClassOf<T>().name; }
  static void Push(lua_State* L, const std::shared_ptr<T>& value) {
    PushShared(L, std::const_pointer_cast<void>(std::static_pointer_cast<const void>(value)),
               const_cast<std::remove_const_t<T>*>(value.get()), ClassOf<std::remove_const_t<T>>());
  }
  static bool Check(lua_State* L, int idx) { return Traits<T*>::Check(L, idx); }
  static std::shared_ptr<T> Get(lua_State* L, int idx) {
    T* p = GetPointer<T>(L, idx);
    if (p == nullptr) return nullptr;
    return std::shared_ptr<T>(ToBox(L, idx)->owner, p);
  }
};

// -- Arrays --------------------------------------------------------------------------------

// A sequence as a table 1..n each way; every element is checked by its own trait.
template <class T>
struct Traits<std::vector<T>> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return "table"; }
  static void Push(lua_State* L, const std::vector<T>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    int i = 0;
    for (const T& v : values) {
      Traits<T>::Push(L, v);
      lua_rawseti(L, -2, ++i);
    }
  }
  static bool Check(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE; }
  static std::vector<T> Get(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TTABLE) detail::ThrowBadArgumentOf<Traits>(L, idx);
    if (idx < 0) idx = lua_gettop(L) + idx + 1;
    const int n = static_cast<int>(lua_objlen(L, idx));
    std::vector<T> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, idx, i);
      if (!Traits<T>::Check(L, -1)) {
        std::string got = TypeNameAt(L, -1);
        lua_pop(L, 1);
        throw ArgumentError(idx, "table of " + Traits<T>::Name(), got + " at [" + std::to_string(i) + "]");
      }
      try {
        out.push_back(Traits<T>::Get(L, -1));
      } catch (...) {
        lua_pop(L, 1);
        throw;
      }
      lua_pop(L, 1);
    }
    return out;
  }
};

// -- Deduction -----------------------------------------------------------------------------

template <class T>
using TraitsOf = Traits<std::remove_cvref_t<T>>;

template <class T>
void Push(lua_State* L, const T& value) {
  if constexpr (std::is_array_v<T>) {
    Traits<const char*>::Push(L, value);
  } else {
    TraitsOf<T>::Push(L, value);
  }
}

}  // namespace engine::lua
