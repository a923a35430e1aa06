// The binding layer's own module "Binding".
#include "engine/lua/BindingModule.h"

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

double CallbackCount(const CallbackBase& cb) { return static_cast<double>(cb.size()); }

}  // namespace

void BindingModule::Register(lua_State* L) {
  Module(L, "Binding")
      .Raw("IsNull", IsNull)
      .Raw("KindOf", KindOf)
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
