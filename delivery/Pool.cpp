// One named pool of reusable scene objects.
#include "delivery/Pool.h"

#include <algorithm>
#include <utility>

#include "delivery/PoolObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Pelkar {

Pool::Pool(std::string poolName, engine::GameObject* poolObjectPrefab, engine::GameObject* rootPoolObj,
           int initialCount, PoolInflationType type) {
  if (poolObjectPrefab == nullptr || poolObjectPrefab->destroyed()) return;
  this->poolName = std::move(poolName);
  inflationType = type;
  engine::Transform* parent =
      rootPoolObj != nullptr && !rootPoolObj->destroyed() ? rootPoolObj->transform() : nullptr;
  rootObj = engine::GameObject::Create(this->poolName + "Pool");
  if (parent != nullptr) rootObj->transform()->SetParent(parent, false);

  PoolObject* po = poolObjectPrefab->GetComponent<PoolObject>();
  if (po == nullptr) po = poolObjectPrefab->AddComponent<PoolObject>();
  if (po == nullptr) return;  // the template is being destroyed
  po->poolName = this->poolName;
  AddObjectToPool(po);
  populatePool(std::max(initialCount - 1, 0));
}

void Pool::AddObjectToPool(PoolObject* po) {
  engine::GameObject* go = po->gameObject();
  go->SetActive(false);
  go->set_name(poolName);
  availableObjStack.emplace_back(po);
  po->isPooled = true;
  if (engine::GameObject* root = rootObj.get()) go->transform()->SetParent(root->transform(), false);
}

void Pool::populatePool(int n) {
  for (int i = 0; i < n; ++i) {
    while (!availableObjStack.empty() && availableObjStack.back() == nullptr) availableObjStack.pop_back();
    if (availableObjStack.empty()) return;
    engine::GameObject* original = availableObjStack.back()->gameObject();
    engine::GameObject* root = rootObj.get();
    engine::GameObject* copy =
        engine::Object::Instantiate(original, root != nullptr ? root->transform() : nullptr);
    if (copy == nullptr) return;
    // The copy's mark is set here, not trusted to the copy: its type may not be registered.
    PoolObject* po = copy->GetComponent<PoolObject>();
    if (po == nullptr) po = copy->AddComponent<PoolObject>();
    po->poolName = poolName;
    AddObjectToPool(po);
  }
}

engine::GameObject* Pool::NextAvailableObject(bool autoActive) {
  if (availableObjStack.size() < 2) {
    if (inflationType == PoolInflationType::INCREMENT) {
      populatePool(1);
    } else {
      const int64_t grow = std::max<int64_t>(m_objectsInUse, 0) + static_cast<int64_t>(availableObjStack.size());
      if (grow < 1) return nullptr;
      populatePool(static_cast<int>(grow));
    }
  }
  if (availableObjStack.empty()) return nullptr;
  engine::Handle<PoolObject> top = availableObjStack.back();
  availableObjStack.pop_back();
  PoolObject* po = top.get();
  if (po == nullptr) return nullptr;
  ++m_objectsInUse;
  po->isPooled = false;
  engine::GameObject* go = po->gameObject();
  if (autoActive) go->SetActive(true);
  return go;
}

void Pool::ReturnObjectToPool(PoolObject* po) {
  if (po == nullptr || po->destroyed()) return;
  if (po->poolName == poolName) {
    --m_objectsInUse;
    if (!po->isPooled) AddObjectToPool(po);
  } else {
    engine::Log::Error("Trying to add object to incorrect pool " + po->poolName + " " + poolName);
  }
}

void Pool::Destroy() {
  engine::Object::Destroy(rootObj.get());
}

}  // namespace Pelkar
