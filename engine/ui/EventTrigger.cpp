// The event trigger's entries and their scene data.
#include "engine/ui/EventTrigger.h"

#include "engine/core/ComponentType.h"

namespace engine {

// The reference points into the vector, so fill the entry in before adding another: growth may
// move the entries.
EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  m_triggers.push_back({});
  m_triggers.back().eventID = type;
  return m_triggers.back();
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
  // By index and copied: a listener may add or clear entries.
  const size_t count = m_triggers.size();
  // The count taken at the start keeps entries added by a listener out of this event; the live
  // size stops the loop if a listener clears the list.
  for (size_t i = 0; i < count && i < m_triggers.size(); ++i) {
    if (m_triggers[i].eventID != type) continue;
    // The copy stays alive while its listeners run, even if one of them reallocates the vector.
    UIEvent<PointerEventData*> callback = m_triggers[i].callback;
    callback.Invoke(&e);
  }
}

nlohmann::json FieldTraits<EventTrigger::Entry>::ToJson(const EventTrigger::Entry& entry, FieldContext& ctx) {
  return {{"eventID", static_cast<int>(entry.eventID)},
          {"callback", FieldTraits<std::vector<PersistentCall>>::ToJson(entry.callback.persistentCalls(), ctx)}};
}

// Returns an empty string on success. If the callback is bad, eventID has already been written.
std::string FieldTraits<EventTrigger::Entry>::FromJson(const nlohmann::json& j, EventTrigger::Entry& entry,
                                                       FieldContext& ctx) {
  if (!j.is_object()) return "object expected";
  auto id = j.find("eventID");
  if (id == j.end()) return "eventID missing";
  std::string error = FieldTraits<EventTriggerType>::FromJson(*id, entry.eventID, ctx);
  if (!error.empty()) return "eventID: " + error;
  std::vector<PersistentCall> calls;
  if (auto cb = j.find("callback"); cb != j.end()) {
    error = FieldTraits<std::vector<PersistentCall>>::FromJson(*cb, calls, ctx);
    if (!error.empty()) return "callback: " + error;
  }
  // Without a "callback" key this sets an empty list.
  entry.callback.SetPersistentCalls(std::move(calls));
  return {};
}

void EventTrigger::RegisterComponentType() {
  ComponentType::Register<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::m_triggers);
}

}  // namespace engine
