// The binding table: every host type the scripts see, in its module and in a fixed order,
// and the constructors through which scripts make callbacks.
//
//   LuaStateMgr::SetBinder(&LuaBinder::Bind);   // host::Install: every new state gets it
//   lua: Engine.GameObject.Find("AppGlobalMgr")
//   lua: local done = Pelkar.UI.Tweener.OnFinish(function() end)
//   lua: local cmp = System.Comparison_int(function(a, b) return a - b end)
#pragma once

struct lua_State;

class LuaBinder {
 public:
  // Fills the table, logs "Register lua type cost time: {0}" (seconds) at info level, then
  // fills the delegate registry.
  static void Bind(lua_State* L);
};
