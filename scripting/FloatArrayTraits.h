// Arrays of floats on the Lua stack: an array object over the host's block, which scripts
// index from 0 as the familiar engine's arrays and which writes through to the block.
//
//   engine::FloatArray samples{std::make_shared<std::vector<float>>(4)};
//   engine::lua::Push(L, samples);
//   lua: data[0] = 0.5; data.Length; #data; data:ToTable()   -- 4, 4, {0.5, 0, 0, 0}
//   (*samples.block)[0];                                     // 0.5
#pragma once

#include <string>

#include "engine/core/EngineCallbacks.h"
#include "engine/lua/Lua.h"

namespace engine::lua {

namespace detail {
void PushFloatArray(lua_State* L, const engine::FloatArray& array);
// The array object at idx, or nullptr.
engine::FloatArray* ToFloatArray(lua_State* L, int idx);
}  // namespace detail

template <>
struct Traits<engine::FloatArray> {
  static constexpr bool kValueLike = false;
  static std::string Name() { return "float[]"; }
  static void Push(lua_State* L, const engine::FloatArray& array) { detail::PushFloatArray(L, array); }
  static bool Check(lua_State* L, int idx) { return detail::ToFloatArray(L, idx) != nullptr || lua_isnil(L, idx); }
  static engine::FloatArray Get(lua_State* L, int idx) {
    if (lua_isnil(L, idx)) return {};
    if (auto* array = detail::ToFloatArray(L, idx)) return *array;
    throw ArgumentError(idx, Name(), TypeNameAt(L, idx));
  }
};

}  // namespace engine::lua
