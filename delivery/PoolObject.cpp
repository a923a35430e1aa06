// The mark on every member of an object pool.
#include "delivery/PoolObject.h"

#include "engine/core/ComponentType.h"

namespace Pelkar {

void PoolObject::RegisterComponentType() {
  engine::ComponentType::Register<PoolObject>("Pelkar.PoolObject")
      .Field("poolName", &PoolObject::poolName)
      .Field("isPooled", &PoolObject::isPooled);
}

}  // namespace Pelkar
