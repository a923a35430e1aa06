// Bytes that reach the scripts as a Lua string, and a counted reference to such a string.
#include "engine/lua/ByteBuffer.h"

#include "engine/lua/LuaApi.h"

namespace engine::lua {

ByteBufferRef ByteBufferRef::FromStack(lua_State* L, int idx) {
  ByteBufferRef b;
  if (lua_type(L, idx) != LUA_TSTRING) return b;
  static_cast<Reference&>(b) = Reference::FromStack(L, idx);
  return b;
}

std::string_view ByteBufferRef::bytes() const {
  lua_State* L = lua();
  if (L == nullptr) return {};
  Push(L);
  size_t len = 0;
  const char* s = lua_tolstring(L, -1, &len);
  lua_pop(L, 1);
  // The registry keeps the string alive, so the view outlives the pop.
  return std::string_view(s, len);
}

}  // namespace engine::lua
