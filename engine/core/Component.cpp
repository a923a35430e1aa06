/*
 * Forwards component calls to the owning game object and removes a single component from it.
 * Destruction runs the last callbacks first, then takes the component out of the object's list and
 * hands its memory to the Graveyard.
 */
#include "engine/core/Component.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"
#include "engine/core/TreeChanges.h"

namespace engine {

const std::string& Component::tag() const { return m_game_object->tag(); }

bool Component::CompareTag(std::string_view tag) const { return m_game_object->CompareTag(tag); }

bool Component::SendMessage(std::string_view method, const std::string& value) {
  return m_game_object->SendMessage(method, value);
}

bool Component::SendMessage(std::string_view method, const std::string& value, SendMessageOptions options) {
  return m_game_object->SendMessage(method, value, options);
}

void Component::DestroyNow() {
  GameObject* go = m_game_object;
  // A second call, or one made while the whole object is being destroyed, must not run the
  // callbacks again.
  if (m_destroying || go->destroying()) return;
  if (this == go->transform()) {
    Log::Error("Can't destroy the Transform of '" + go->name() + "': destroy the game object instead", go);
    return;
  }
  Graveyard::Scope scope;
  // Has to precede Refresh, which then finds that the behaviour should not run and delivers
  // OnDisable even though it is enabled and active.
  m_destroying = true;
  Refresh();   // OnDisable when it was running
  Teardown();  // routines and invokes stop, OnDestroy
  MarkDestroyed();
  // Searched only now, since the callbacks above may have added or removed components.
  auto& list = go->m_components;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      // Ownership is moved out before the erase, which would otherwise delete this object while
      // its method is running.
      std::unique_ptr<Component> self = std::move(*it);
      list.erase(it);
      TreeChanges::Note();
      Graveyard::Bury(std::move(self));
      return;
    }
  }
}

void Component::KeepAcrossLoads() { Object::DontDestroyOnLoad(m_game_object); }

Object* Component::CloneObject(Transform* parent, bool world_position_stays) const {
  // The whole object is copied, so the index is what finds this component's counterpart, even
  // among several of one type.
  const int index = m_game_object->GetComponentIndex(this);
  GameObject* copy = Object::Instantiate(m_game_object, parent, world_position_stays);
  return copy ? copy->GetComponentAtIndex(index) : nullptr;
}

}  // namespace engine
