// UI events: ordered listeners, from code or from scene data, invoked with the event's arguments.
//
//   engine::UIEvent<float> changed;                 // a slider's event, say
//   int id = changed.AddListener([](float v) { ... });
//   changed.Invoke(0.5f);                           // every listener, in the order added
//   changed.RemoveListener(id);
//   changed.RemoveAllListeners();                   // scene-data listeners go too
//
// A listener from scene data (a PersistentCall) sits in the same list as the others: it runs
// in its place, and RemoveAllListeners removes it like any other. It calls its method with its
// own text argument, not with the event's arguments (methods by name take a text or nothing).
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns the id that removes this listener. An empty function is refused (id 0).
  int AddListener(Listener listener) {
    if (!listener) return 0;
    m_entries.push_back({++m_last_id, std::move(listener), std::nullopt});
    return m_last_id;
  }
  // Unknown ids (0, or removed already) are ignored.
  void RemoveListener(int id) {
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { m_entries.clear(); }
  int AddPersistentListener(PersistentCall call) {
    m_entries.push_back({++m_last_id, nullptr, std::move(call)});
    return m_last_id;
  }

  // Scene-data listeners, in list order (what scene data writes).
  std::vector<PersistentCall> persistentCalls() const {
    std::vector<PersistentCall> out;
    for (const Entry& e : m_entries)
      if (e.call) out.push_back(*e.call);
    return out;
  }
  // Replaces the scene-data listeners; the others stay, after them.
  void SetPersistentCalls(std::vector<PersistentCall> calls) {
    std::vector<Entry> others;
    for (Entry& e : m_entries)
      if (!e.call) others.push_back(std::move(e));
    m_entries.clear();
    for (PersistentCall& c : calls) AddPersistentListener(std::move(c));
    for (Entry& e : others) m_entries.push_back(std::move(e));
  }

  int listenerCount() const { return static_cast<int>(m_entries.size()); }
  int persistentListenerCount() const {
    int n = 0;
    for (const Entry& e : m_entries) n += e.call ? 1 : 0;
    return n;
  }

  // Calls the listeners present when the call starts, in order. One added meanwhile runs
  // from the next Invoke; one removed meanwhile that has not run yet is skipped. An
  // exception from a listener ends the call and reaches the caller (the UI control that
  // raised the event logs it).
  void Invoke(Args... args) {
    std::vector<int> ids;
    ids.reserve(m_entries.size());
    for (const Entry& e : m_entries) ids.push_back(e.id);
    for (int id : ids) {
      // A copy: the listener may remove itself (or everything) while it runs.
      std::optional<Entry> entry;
      for (const Entry& e : m_entries)
        if (e.id == id) entry = e;
      if (!entry) continue;
      if (entry->call)
        entry->call->Invoke();
      else
        entry->listener(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    std::optional<PersistentCall> call;
  };

  std::vector<Entry> m_entries;
  int m_last_id = 0;
};

// The events of the stock controls.
using ButtonClickedEvent = UIEvent<>;
using ToggleEvent = UIEvent<bool>;
using SliderEvent = UIEvent<float>;
using ScrollRectEvent = UIEvent<Vector2>;

}  // namespace engine
