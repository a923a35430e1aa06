// The scripts' pool manager class PoolMgr and enumeration PoolInflationType, in "Pelkar".
//
//   engine::lua::ModuleBuilder pelkar = engine::lua::Module(L, "Pelkar");
//   PoolMgrWrap::Register(pelkar);
//   PoolMgrWrap::RegisterPoolInflationType(pelkar);
//   lua: local mgr = Pelkar.PoolMgr.Instance
//   lua: mgr:InitPool("Arrow", 4)                      -- DOUBLE, from the packaged template
//   lua: local go = mgr:GetObjectFromPool("Arrow")     -- active, no auto-create
//   lua: mgr:ReturnObjectToPool(go)
#pragma once

#include "engine/lua/Lua.h"

class PoolMgrWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
  static void RegisterPoolInflationType(const engine::lua::ModuleBuilder& module);
};
