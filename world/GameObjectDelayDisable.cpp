// The delayed hide.
#include "world/GameObjectDelayDisable.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Accumulates frame time while the component updates and deactivates the object once the sum
// exceeds the delay. Enabling can restart the count, and disabling can hide the object early;
// scripts enter through the static call, which adds or reuses the component.
void GameObjectDelayDisable::Update() {
  curTime += engine::Time::deltaTime();
  if (curTime > delay) gameObject()->SetActive(false);
}

void GameObjectDelayDisable::OnEnable() {
  if (resetTimeOnEnable) curTime = 0;
}

void GameObjectDelayDisable::OnDisable() {
  // Also reached when an ancestor deactivates: the object is then hidden in its own right.
  if (hideOnDisable && !destroying()) gameObject()->SetActive(false);
}

void GameObjectDelayDisable::DisableGameObjectDelay(engine::GameObject* obj, float delay, bool reset_now) {
  if (obj == nullptr) return;
  auto* c = obj->GetComponent<GameObjectDelayDisable>();
  if (c == nullptr) c = obj->AddComponent<GameObjectDelayDisable>();
  // Zero or a negative delay keeps the present one, which is 1 for a component just added.
  if (delay > 0) c->delay = delay;
  if (reset_now) c->ResetToBeginning();
}

void GameObjectDelayDisable::RegisterComponentType() {
  engine::ComponentType::Register<GameObjectDelayDisable>("GameObjectDelayDisable")
      .Field("resetTimeOnEnable", &GameObjectDelayDisable::resetTimeOnEnable)
      .Field("hideOnDisable", &GameObjectDelayDisable::hideOnDisable)
      .Field("delay", &GameObjectDelayDisable::delay)
      .Method("ResetToBeginning", &GameObjectDelayDisable::ResetToBeginning);
}
