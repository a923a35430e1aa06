// The binding layer's own module "Binding".
#include "engine/lua/BindingModule.h"

#include <utility>

#include "engine/lua/CallbackBase.h"
#include "engine/lua/HostObject.h"
#include "engine/lua/Module.h"
#include "engine/lua/ValueTypes.h"

namespace engine::lua {

namespace {

// Lua 5.1 never calls "__eq" between a userdata and nil, so `obj == nil` stays false for
// a destroyed object; scripts ask this instead.
int IsNull(lua_State* L) {
  if (lua_isnoneornil(L, 1)) {
    lua_pushboolean(L, 1);
    return 1;
  }
  Box* box = ToBox(L, 1);
  lua_pushboolean(L, box != nullptr && !box->alive());
  return 1;
}

int KindOf(lua_State* L) {
  PushEnum(L, EnumOf<ValueKind>(), static_cast<int64_t>(ValueKindAt(L, 1)));
  return 1;
}

const char kByNameOnlyKey = 0;

void PushByNameOnly(lua_State* L) {
  PushRegistryField(L, &kByNameOnlyKey);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  SetRegistryField(L, &kByNameOnlyKey);
}

int GetType(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    lua_pushnil(L);
    return 1;
  }
  PushByNameOnly(L);
  lua_pushvalue(L, 1);
  lua_rawget(L, -2);
  return 1;
}

double CallbackCount(const CallbackBase& cb) { return static_cast<double>(cb.size()); }

}  // namespace

ModuleBuilder BindingModule::ByNameOnly(lua_State* L) {
  PushByNameOnly(L);
  TableRef table = TableRef::FromStack(L, -1);
  lua_pop(L, 1);
  return ModuleBuilder(L, std::move(table), "");
}

void BindingModule::Register(lua_State* L) {
  Module(L, "Binding")
      .Raw("IsNull", IsNull)
      .Raw("KindOf", KindOf)
      .Raw("GetType", GetType)
      .Class<CallbackBase>("Callback")
      .Var("count", &CallbackCount)
      .End()
      .Enum<ValueKind>("ValueKind")
      .Value("None", ValueKind::None)
      .Value("Vector2", ValueKind::Vector2)
      .Value("Vector3", ValueKind::Vector3)
      .Value("Vector4", ValueKind::Vector4)
      .Value("Quaternion", ValueKind::Quaternion)
      .Value("Color", ValueKind::Color)
      .Value("Rect", ValueKind::Rect)
      .End();
}

}  // namespace engine::lua
