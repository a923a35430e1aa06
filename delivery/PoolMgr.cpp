// The one manager of named object pools.
#include "delivery/PoolMgr.h"


#include "delivery/PoolObject.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Pelkar {

namespace {
constexpr const char* kInvalidPrefab = "[PoolMgr] Invalide prefab name for pooling :";
// Far from anything the game shows, so a member parked under the manager is never seen.
constexpr float kParkedAt = 9999999;
}  // namespace

PoolMgr::~PoolMgr() = default;

PoolMgr* PoolMgr::Instance() {
  if (mInstance == nullptr && !isApplicationQuitting) {
    engine::GameObject* go = engine::GameObject::Create("PoolMgr");
    go->transform()->set_localPosition({kParkedAt, kParkedAt, kParkedAt});
    mInstance = go->AddComponent<PoolMgr>();
    // There is no editor here: the game always runs, so the manager always outlives loads.
    engine::Object::DontDestroyOnLoad(go);
  }
  return mInstance.get();
}

void PoolMgr::Reset() {
  mInstance = nullptr;
  isApplicationQuitting = false;
}

void PoolMgr::InitPool(const std::string& poolName, int size, PoolInflationType type) {
  if (poolDict.contains(poolName)) return;
  auto* tmpl = engine::Resources::Load<engine::GameObjectTemplate>(poolName);
  if (tmpl == nullptr) {
    engine::Log::Error(kInvalidPrefab + poolName);
    return;
  }
  engine::GameObject* copy = tmpl->Instantiate(transform());
  if (copy == nullptr) {
    engine::Log::Error(kInvalidPrefab + poolName);
    return;
  }
  poolDict.emplace(poolName, std::make_unique<Pool>(poolName, copy, gameObject(), size, type));
}

void PoolMgr::InitPool(const std::string& poolName, engine::GameObject* pb, int size,
                       PoolInflationType type) {
  if (poolDict.contains(poolName)) return;
  if (pb == nullptr || pb->destroyed()) {
    engine::Log::Error(kInvalidPrefab + poolName);
    return;
  }
  poolDict.emplace(poolName, std::make_unique<Pool>(poolName, pb, gameObject(), size, type));
}

void PoolMgr::DestroyPool(const std::string& poolName) {
  auto it = poolDict.find(poolName);
  if (it == poolDict.end()) return;
  it->second->Destroy();
  poolDict.erase(it);
}

engine::GameObject* PoolMgr::GetObjectFromPool(const std::string& poolName, bool autoActive,
                                                int autoCreate) {
  if (autoCreate > 0 && !poolDict.contains(poolName))
    InitPool(poolName, autoCreate, PoolInflationType::INCREMENT);
  Pool* pool = FindPool(poolName);
  return pool != nullptr ? pool->NextAvailableObject(autoActive) : nullptr;
}

void PoolMgr::ReturnObjectToPool(engine::GameObject* go) {
  if (go == nullptr || go->destroyed()) return;
  PoolObject* po = go->GetComponent<PoolObject>();
  if (po == nullptr) return;
  if (Pool* pool = FindPool(po->poolName)) pool->ReturnObjectToPool(po);
}

void PoolMgr::ReturnTransformToPool(engine::Transform* t) {
  if (t == nullptr || t->destroyed()) return;
  ReturnObjectToPool(t->gameObject());
}

Pool* PoolMgr::FindPool(const std::string& poolName) const {
  auto it = poolDict.find(poolName);
  return it != poolDict.end() ? it->second.get() : nullptr;
}

void PoolMgr::OnDestroy() {
  // A stray manager (from scene data, say) going away does not end the real one's run.
  if (mInstance.raw() == this) isApplicationQuitting = true;
}

void PoolMgr::RegisterComponentType() {
  engine::ComponentType::Register<PoolMgr>("Pelkar.PoolMgr");
}

}  // namespace Pelkar
