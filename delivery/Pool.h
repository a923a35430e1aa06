// One named pool of reusable scene objects: inactive members parked under the pool's own
// root object, handed out and taken back.
//
//   Pelkar::Pool pool("Arrow", arrow, manager_go, 3, Pelkar::PoolInflationType::DOUBLE);
//   // arrow and 2 copies sit inactive, named "Arrow", under "ArrowPool"
//   engine::GameObject* a = pool.NextAvailableObject(true);   // active, objectsInUse() 1
//   pool.ReturnObjectToPool(a->GetComponent<Pelkar::PoolObject>());   // inactive, back
//   pool.Destroy();   // the root and every pooled member; members handed out stay
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "delivery/PoolInflationType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Pelkar {

class PoolObject;

class Pool {
 public:
  // Builds the pool on poolObjectPrefab itself (its first member) plus initialCount - 1
  // copies, under a new root named poolName + "Pool" beneath rootPoolObj. An absent
  // template leaves an empty pool that hands out nothing.
  Pool(std::string poolName, engine::GameObject* poolObjectPrefab, engine::GameObject* rootPoolObj,
       int initialCount, PoolInflationType type);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The top pooled member, growing the pool first when fewer than 2 are pooled, so the last
  // one stays as the original to copy from. nullptr when nothing can be handed out (the
  // member taken was destroyed while pooled, or there is nothing to copy).
  engine::GameObject* NextAvailableObject(bool autoActive);
  // Takes a member of this pool back (a second return only lowers objectsInUse); a member
  // of another pool is refused with an error line and left where it is.
  void ReturnObjectToPool(PoolObject* po);
  // Destroys the root object with every pooled member under it (at the end of the frame).
  void Destroy();

  const std::string& name() const { return poolName; }
  PoolInflationType type() const { return inflationType; }
  // Members handed out and not returned; below 0 after double returns.
  int32_t objectsInUse() const { return m_objectsInUse; }
  // Pooled members, destroyed ones included until the pool meets them.
  int availableCount() const { return static_cast<int>(availableObjStack.size()); }
  engine::GameObject* root() const { return rootObj.get(); }

 private:
  void AddObjectToPool(PoolObject* po);
  // n copies of the member on top of the stack; members destroyed meanwhile are dropped,
  // and growth stops when none is left to copy.
  void populatePool(int n);

  std::vector<engine::Handle<PoolObject>> availableObjStack;
  engine::Handle<engine::GameObject> rootObj;
  PoolInflationType inflationType = PoolInflationType::INCREMENT;
  std::string poolName;
  int32_t m_objectsInUse = 0;
};

}  // namespace Pelkar
