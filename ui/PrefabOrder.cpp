// One template at a time under a parent.
#include "ui/PrefabOrder.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "delivery/ResourceMgr.h"
#include "delivery/SceneVersion.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// Starts empty, in which case Show falls back to ResourceMgr::LoadPrefab.
PrefabOrder::Loader& CurrentLoader() {
  static PrefabOrder::Loader loader;
  return loader;
}

}  // namespace

// Lives as long as the loader keeps the completion; a load dropped without a call (a scene
// switch, an unlisted or missing template) ends the request with it.
struct PrefabOrder::Request {
  int32_t version = 0;
  bool arrived = false;
};

bool PrefabOrder::loadPending() const {
  // The lock fails once the completion has been dropped, so an abandoned load stops counting as
  // pending without any call.
  std::shared_ptr<Request> r = m_pending.lock();
  return r && !r->arrived && r->version == SceneVersion::CurrentVersion();
}

void PrefabOrder::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }

void PrefabOrder::Show(engine::GameObject* parent, const std::string& name, engine::lua::FunctionRef function) {
  if (parent == nullptr) return;
  if (!parent->activeSelf()) parent->SetActive(true);
  engine::Transform* t = parent->transform();
  // The template is already the only child, so the function gets it at once and nothing is
  // reloaded.
  if (t->childCount() == 1 && t->GetChild(0)->gameObject()->name() == name) {
    if (function.alive()) function.Call(t->GetChild(0)->gameObject());
    function.Release();
    return;
  }
  // The children are collected first, so destroying them cannot disturb the walk by index.
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i)->gameObject());
  for (engine::GameObject* child : children) engine::Object::Destroy(child);

  auto* order = parent->GetComponent<PrefabOrder>();
  if (order == nullptr) {
    order = parent->AddComponent<PrefabOrder>();
  } else if (order->prefabName == name && order->loadPending()) {
    function.Release();  // that template is already on its way
    return;
  }
  order->prefabName = name;
  auto request = std::make_shared<Request>();
  request->version = SceneVersion::CurrentVersion();
  // Only a weak reference is kept here; the completion below owns the request and so decides how
  // long it lives.
  order->m_pending = request;
  engine::Handle<PrefabOrder> order_handle(order);
  auto done = [order_handle, request, function = std::move(function)](engine::GameObject* instance) mutable {
    // Set before the function runs, so a Show called from inside it does not take this load for a
    // pending one.
    request->arrived = true;
    PrefabOrder* current = order_handle.get();
    // After asking for A and then B, prefabName is B, so an arriving A fails the name test and is
    // destroyed. The same happens when the parent's component is gone or the function is no longer
    // alive.
    if (instance != nullptr && current != nullptr && instance->name() == current->prefabName &&
        function.alive()) {
      function.Call(instance);
    } else if (instance != nullptr) {
      engine::Object::Destroy(instance);
    }
    function.Release();  // this request's share only
  };
  const Loader& loader = CurrentLoader();
  if (loader) loader(name, t, std::move(done));
  else ResourceMgr::LoadPrefab(name, t, std::move(done));
}

// Leaves prefabName and a running load alone; the next Show activates the parent again.
void PrefabOrder::Hide(engine::GameObject* parent) {
  if (parent != nullptr) parent->SetActive(false);
}

void PrefabOrder::RegisterComponentType() {
  engine::ComponentType::Register<PrefabOrder>("PrefabOrder").Field("prefabName", &PrefabOrder::prefabName);
}
