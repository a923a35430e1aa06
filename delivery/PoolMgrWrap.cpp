// The scripts' pool manager class and growth enumeration.
#include "delivery/PoolMgrWrap.h"

#include <string>

#include "delivery/PoolInflationType.h"
#include "delivery/PoolMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

using Pelkar::PoolInflationType;
using Pelkar::PoolMgr;

// InitPool by argument count and types, the manager counted: a pool without a given growth
// kind doubles.
void InitFromResource(PoolMgr& mgr, const std::string& name, int size) {
  // A script call such as mgr:InitPool('Fresh', 2) names no object, so the manager looks for a
  // packaged template under the pool's own name.
  mgr.InitPool(name, size, PoolInflationType::DOUBLE);
}
void InitFromResourceAs(PoolMgr& mgr, const std::string& name, int size, PoolInflationType type) {
  mgr.InitPool(name, size, type);
}
// pb is passed on unchecked: for a null object the manager logs an error and makes no pool.
void InitFromObject(PoolMgr& mgr, const std::string& name, engine::GameObject* pb, int size) {
  mgr.InitPool(name, pb, size, PoolInflationType::DOUBLE);
}
void InitFromObjectAs(PoolMgr& mgr, const std::string& name, engine::GameObject* pb, int size,
                      PoolInflationType type) {
  mgr.InitPool(name, pb, size, type);
}

// With autoCreate 0 a name that has no pool yields nil and leaves the manager as it was.
engine::GameObject* GetActive(PoolMgr& mgr, const std::string& name) {
  return mgr.GetObjectFromPool(name, true, 0);
}
engine::GameObject* GetAs(PoolMgr& mgr, const std::string& name, bool autoActive) {
  return mgr.GetObjectFromPool(name, autoActive, 0);
}
// autoCreate is a pool size, not a flag: for a name without a pool, 3 first makes an INCREMENT
// pool of three, then hands one out and leaves two pooled.
engine::GameObject* GetOrCreate(PoolMgr& mgr, const std::string& name, bool autoActive, int autoCreate) {
  return mgr.GetObjectFromPool(name, autoActive, autoCreate);
}

}  // namespace

// -- Registration ------------------------------------------------------------------------------

void PoolMgrWrap::Register(const engine::lua::ModuleBuilder& module) {
  using engine::lua::Overload;
  engine::lua::ModuleBuilder m = module;
  // Two InitPool forms have four arguments, the manager counted: (name, size, type) and (name,
  // object, size). Count alone can't separate them, so the argument types decide.
  m.Class<PoolMgr, engine::Behaviour>("PoolMgr")
      .Func("InitPool", Overload(&InitFromResource, &InitFromResourceAs, &InitFromObject, &InitFromObjectAs))
      .Func("DestroyPool", &PoolMgr::DestroyPool)
      .Func("GetObjectFromPool", Overload(&GetActive, &GetAs, &GetOrCreate))
      .Func("ReturnObjectToPool", &PoolMgr::ReturnObjectToPool)
      .Func("ReturnTransformToPool", &PoolMgr::ReturnTransformToPool)
      .Var("Instance", &PoolMgr::Instance)
      .End();
}

// Scripts need this enumeration to pass a growth kind to InitPool; without that argument they get
// DOUBLE.
void PoolMgrWrap::RegisterPoolInflationType(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Enum<PoolInflationType>("PoolInflationType")
      .Value("INCREMENT", PoolInflationType::INCREMENT)
      .Value("DOUBLE", PoolInflationType::DOUBLE)
      .End();
}
