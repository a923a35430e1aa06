// The click handed on.
#include "ui/PassEvent.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace {
// The objects a click has reached through PassEvents while it is being handed on.
std::vector<const engine::GameObject*> g_reached;
}  // namespace

void PassEvent::OnPointerClick(engine::PointerEventData& e) {
  engine::EventSystem* system = engine::EventSystem::current();
  if (system == nullptr) return;
  std::vector<engine::RaycastResult> hits;
  system->RaycastAll(e, hits);
  const engine::GameObject* self = gameObject();
  const engine::GameObject* current = e.pointerCurrentRaycast.gameObject.get();
  const bool outermost = g_reached.empty();
  // Seeding the list with the object the click came to keeps nested calls from handing the click
  // back to it.
  if (outermost) g_reached.push_back(current);
  g_reached.push_back(self);
  auto mine = std::find_if(hits.begin(), hits.end(), [self](const engine::RaycastResult& r) { return r.gameObject.get() == self; });
  // If its own object is not among the hits, the search starts at the first one.
  auto start = mine == hits.end() ? hits.begin() : mine + 1;
  for (auto it = start; it != hits.end(); ++it) {
    engine::GameObject* go = it->gameObject.get();
    if (go == nullptr || go == self || go == current) continue;
    if (std::find(g_reached.begin(), g_reached.end(), go) != g_reached.end()) continue;
    // Recorded before Execute, because the handler may be another PassEvent that re-enters here
    // and reads the list. With A over B over C, A hands to B, whose own call then hands to C.
    g_reached.push_back(go);
    engine::ExecuteEvents::Execute(go, e, &engine::IPointerClickHandler::OnPointerClick);
    break;
  }
  // Nested calls leave the list alone; clearing it there would forget objects already reached.
  if (outermost) g_reached.clear();
}

void PassEvent::RegisterComponentType() { engine::ComponentType::Register<PassEvent>("PassEvent"); }
