// Shows one object template at a time under a parent, loaded in the background: only the
// last requested template survives, earlier instances are destroyed as they arrive.
//
//   PrefabOrder::Show(slot, "Fx_Glow", fn);   // loads; fn(instance) on a later frame
//   PrefabOrder::Show(slot, "Fx_Glow", fn2);  // once it is there: fn2(child) at once
//   PrefabOrder::Hide(slot);                  // deactivates slot, keeps its child
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/lua/FunctionRef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PrefabOrder : public engine::Behaviour {
 public:
  std::string prefabName;

  static void Show(engine::GameObject* parent, const std::string& prefabName, engine::lua::FunctionRef function);
  static void Hide(engine::GameObject* parent);

  // A load is on its way (asked, not yet arrived or dropped, and no scene switch since).
  bool loadPending() const;

  // The template loader (the resource front door's LoadPrefab unless a test sets another).
  using Loader = std::function<void(const std::string& name, engine::Transform* parent,
                                    std::function<void(engine::GameObject*)> done)>;
  static void SetLoader(Loader loader);

  static void RegisterComponentType();

 private:
  struct Request;
  std::weak_ptr<Request> m_pending;
};
