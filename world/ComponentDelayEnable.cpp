// The delayed enable, and the self-destruction beside it.
#include "world/ComponentDelayEnable.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "world/DestroyMySelf.h"

// Switches on a target component and destroys game objects on request. Start, in the header,
// schedules EnableTarget by the name registered here, so the two strings must stay equal. An empty
// target, or one that is neither behaviour nor renderer, fails both casts and nothing happens.
void ComponentDelayEnable::EnableTarget() {
  engine::Component* c = target.get();
  if (auto* b = dynamic_cast<engine::Behaviour*>(c)) b->set_enabled(true);
  else if (auto* r = dynamic_cast<engine::Renderer*>(c)) r->set_enabled(true);
}

void ComponentDelayEnable::RegisterComponentType() {
  engine::ComponentType::Register<ComponentDelayEnable>("ComponentDelayEnable")
      .Field("target", &ComponentDelayEnable::target)
      .Field("delay", &ComponentDelayEnable::delay)
      .Method("EnableTarget", &ComponentDelayEnable::EnableTarget);
}

// Takes the whole game object with its other components, not just this one.
void DestroyMySelf::DestroySelf() { engine::Object::Destroy(gameObject()); }

void DestroyMySelf::RegisterComponentType() {
  engine::ComponentType::Register<DestroyMySelf>("DestroyMySelf").Method("DestroySelf", &DestroyMySelf::DestroySelf);
}
