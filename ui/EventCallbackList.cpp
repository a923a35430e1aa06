// Event-callback lists.
#include "ui/EventCallbackList.h"

#include <algorithm>

namespace Pelkar::UI {

// Keeps calls by name without duplicates, runs them, and reads and writes them as JSON. Equality
// leaves out oneShot, and both the duplicate check in Add and the removal in Execute rest on it:
// adding a present call with another oneShot changes nothing. FromJson goes through Add too, so
// repeated calls in the data collapse into the first.
bool EventCallback::operator==(const EventCallback& other) const {
  return call.target.raw() == other.call.target.raw() && call.methodName == other.call.methodName &&
         call.argument == other.call.argument;
}

void EventCallbackList::Add(engine::Object* target, const std::string& method, bool oneShot) {
  EventCallback entry;
  entry.call.target = target;
  entry.call.methodName = method;
  entry.oneShot = oneShot;
  Add(entry);
}

void EventCallbackList::Add(const EventCallback& entry) {
  if (std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end()) return;
  m_entries.push_back(entry);
}

void EventCallbackList::Execute() {
  // A call may change the list (add, clear): the run goes over the entries as they were.
  const std::vector<EventCallback> run = m_entries;
  for (const EventCallback& e : run) {
    // Validity is tested when the entry's turn comes, so a target destroyed by an earlier call of
    // this run is skipped.
    if (!e.isValid()) continue;
    if (e.oneShot) {
      // Found by value, since earlier calls may have shifted or cleared the list. An entry no
      // longer there is still called, from the copy.
      auto at = std::find(m_entries.begin(), m_entries.end(), e);
      if (at != m_entries.end()) m_entries.erase(at);
    }
    e.call.Invoke();
  }
}

bool EventCallbackList::isValid() const {
  return std::any_of(m_entries.begin(), m_entries.end(), [](const EventCallback& e) { return e.isValid(); });
}

}  // namespace Pelkar::UI

nlohmann::json engine::FieldTraits<Pelkar::UI::EventCallbackList>::ToJson(const Pelkar::UI::EventCallbackList& list,
                                                                          FieldContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : list.entries()) {
    if (e.call.target.get() == nullptr) continue;  // a gone target cannot be written
    nlohmann::json j = FieldTraits<PersistentCall>::ToJson(e.call, ctx);
    if (j.is_null() || (j.contains("target") && j["target"].is_null())) continue;
    // Written only when true, because a missing key reads back as false.
    if (e.oneShot) j["oneShot"] = true;
    out.push_back(std::move(j));
  }
  return out;
}

std::string engine::FieldTraits<Pelkar::UI::EventCallbackList>::FromJson(const nlohmann::json& j,
                                                                         Pelkar::UI::EventCallbackList& list,
                                                                         FieldContext& ctx) {
  if (!j.is_array()) return "list of callbacks expected";
  Pelkar::UI::EventCallbackList out;
  for (size_t i = 0; i < j.size(); ++i) {
    // A copy, so that oneShot can be taken out before the rest goes to the PersistentCall reader.
    nlohmann::json call = j[i];
    Pelkar::UI::EventCallback e;
    if (call.is_object() && call.contains("oneShot")) {
      if (!call["oneShot"].is_boolean()) return "callback " + std::to_string(i) + ": \"oneShot\" must be true or false";
      e.oneShot = call["oneShot"].get<bool>();
      call.erase("oneShot");
    }
    std::string error = FieldTraits<PersistentCall>::FromJson(call, e.call, ctx);
    if (!error.empty()) return "callback " + std::to_string(i) + ": " + error;
    out.Add(e);
  }
  // Assigned only once each element has been read, so an error leaves the caller's list as it was.
  list = std::move(out);
  return {};
}
