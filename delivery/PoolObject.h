// The mark on every member of an object pool: which pool it belongs to, and whether it sits
// there now.
//
//   Pelkar::PoolObject* po = go->GetComponent<Pelkar::PoolObject>();
//   po->poolName;   // "Arrow"
//   po->isPooled;   // false while handed out
//   Pelkar::PoolObject::RegisterComponentType();   // once, so copies keep the fields
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Pelkar {

class PoolObject : public engine::Component {
 public:
  PoolObject() = default;

  std::string poolName;
  bool isPooled = false;

  // Registers "Pelkar.PoolObject" with its fields "poolName" and "isPooled" (idempotent).
  static void RegisterComponentType();
};

}  // namespace Pelkar
