// The binding layer's own module "Binding": the callback base class, the enumeration of
// value-type kinds and the helpers scripts need where Lua 5.1 cannot help.
//
//   BindingModule::Register(L);
//   lua: Binding.IsNull(obj)            -- true for nil and for a destroyed engine object
//   lua: cb.count                       -- entries of a callback (class Binding.Callback)
//   lua: Binding.KindOf(Vector3.New())  -- Binding.ValueKind.Vector3
//   BindingModule::ByNameOnly(L).Class<CityOutHelper>("CityOutHelper")...;
//   lua: Binding.GetType("CityOutHelper")  -- its class table (in no module), or nil
#pragma once

struct lua_State;

namespace engine::lua {

class ModuleBuilder;

// The kinds of engine value types that travel by value as tables.
enum class ValueKind { None = 0, Vector2 = 1, Vector3 = 2, Vector4 = 3, Quaternion = 4, Color = 5, Rect = 6 };

class BindingModule {
 public:
  static void Register(lua_State* L);
  // A module reachable only through Binding.GetType: types registered in it are in no
  // script module.
  static ModuleBuilder ByNameOnly(lua_State* L);
};

}  // namespace engine::lua
