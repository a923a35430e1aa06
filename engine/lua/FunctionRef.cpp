// A counted reference to a script function, with typed calls.
#include "engine/lua/FunctionRef.h"

#include "engine/lua/LuaApi.h"

namespace engine::lua {

FunctionRef FunctionRef::FromStack(lua_State* L, int idx) {
  FunctionRef f;
  if (lua_type(L, idx) != LUA_TFUNCTION) return f;
  static_cast<Reference&>(f) = Reference::FromStack(L, idx);
  return f;
}

CallFrame FunctionRef::Begin() const { return CallFrame(*this); }

}  // namespace engine::lua
