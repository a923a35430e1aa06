// A list of calls by name run when something finishes: each entry a target with a registered
// method (from scene data or code), optionally one-shot.
//
//   Pelkar::UI::EventCallbackList list;
//   list.Add(player, "OnFinished", /*oneShot=*/true);
//   list.Add(player, "OnFinished", true);   // already there: nothing
//   list.Execute();                         // calls it once, then drops it
// In scene data: [{"target": {"ref": 3}, "method": "Close"}, {..., "oneShot": true}]
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "engine/ui/PersistentCall.h"

namespace Pelkar::UI {

struct EventCallback {
  engine::PersistentCall call;
  bool oneShot = false;

  // Its target is alive and has the method.
  bool isValid() const { return call.Receiver() != nullptr; }
  bool operator==(const EventCallback& other) const;
};

class EventCallbackList {
 public:
  // Nothing when an equal entry (same target, method and argument) is present.
  void Add(engine::Object* target, const std::string& method, bool oneShot = false);
  void Add(const EventCallback& entry);
  void Clear() { m_entries.clear(); }
  // Calls every valid entry in order; the one-shot ones called are dropped first, so an
  // error raised by a call (which goes to the caller) never calls them again. Entries whose
  // target is gone are skipped and kept.
  void Execute();
  // At least one valid entry.
  bool isValid() const;
  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }
  std::vector<EventCallback>& entries() { return m_entries; }
  const std::vector<EventCallback>& entries() const { return m_entries; }

 private:
  std::vector<EventCallback> m_entries;
};

}  // namespace Pelkar::UI

template <>
struct engine::FieldTraits<Pelkar::UI::EventCallbackList> {
  static nlohmann::json ToJson(const Pelkar::UI::EventCallbackList& list, FieldContext& ctx);
  static std::string FromJson(const nlohmann::json& j, Pelkar::UI::EventCallbackList& list, FieldContext& ctx);
};
