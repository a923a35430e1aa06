// The one manager of named object pools, on a scene object kept across scene loads.
//
//   Pelkar::PoolMgr* mgr = Pelkar::PoolMgr::Instance();        // made on first use
//   mgr->InitPool("Arrow", 4, Pelkar::PoolInflationType::DOUBLE);   // template: packaged "Arrow"
//   mgr->InitPool("Spark", spark_go, 2, Pelkar::PoolInflationType::INCREMENT);
//   engine::GameObject* a = mgr->GetObjectFromPool("Arrow", true, 0);   // active member
//   mgr->ReturnObjectToPool(a);                                   // inactive, pooled again
//   mgr->GetObjectFromPool("Bolt", true, 3);   // no such pool: made as INCREMENT of 3 first
//   mgr->DestroyPool("Arrow");
#pragma once

#include <map>
#include <memory>
#include <string>

#include "delivery/Pool.h"
#include "delivery/PoolInflationType.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Pelkar {

class PoolMgr : public engine::Behaviour {
 public:
  PoolMgr() = default;
  ~PoolMgr() override;

  // The live manager; when there is none and none was destroyed before, a new object
  // "PoolMgr" far off at (9999999, 9999999, 9999999), kept across scene loads. nullptr once
  // the manager has been destroyed (the run is ending).
  static PoolMgr* Instance();
  // Forgets the manager and the destroyed mark, for a fresh world (a new boot, a test).
  static void Reset();

  // A pool of `size` whose template is the packaged resource named poolName (copied once;
  // the copy is the first member). Nothing when the pool exists; an error line when there
  // is no such template.
  void InitPool(const std::string& poolName, int size, PoolInflationType type);
  // The same on the scene object pb itself.
  void InitPool(const std::string& poolName, engine::GameObject* pb, int size, PoolInflationType type);
  void DestroyPool(const std::string& poolName);
  // A member of the pool, made first as an INCREMENT pool of autoCreate when it is missing
  // and autoCreate > 0; nullptr when there is no pool or nothing to hand out.
  engine::GameObject* GetObjectFromPool(const std::string& poolName, bool autoActive, int autoCreate);
  // Back to the pool the object's PoolObject names; ignored without one or without that pool.
  void ReturnObjectToPool(engine::GameObject* go);
  void ReturnTransformToPool(engine::Transform* t);

  // The pool of that name, or nullptr.
  Pool* FindPool(const std::string& poolName) const;

  // Registers "Pelkar.PoolMgr" (idempotent).
  static void RegisterComponentType();

 protected:
  void OnDestroy() override;

 private:
  std::map<std::string, std::unique_ptr<Pool>> poolDict;

  static inline engine::Handle<PoolMgr> mInstance;
  static inline bool isApplicationQuitting = false;
};

}  // namespace Pelkar
