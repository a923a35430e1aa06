// A counted reference to a script value kept in the registry.
//
//   lua_getglobal(L, "t");
//   Reference r = Reference::FromStack(L, -1);   // one count, owned by r
//   Reference copy = r;                           // a second count
//   r.Release();                                  // drops r's count; r is empty now
//   r.Release();                                  // no-op: a holder releases only once
//   copy.alive();                                 // true until copy releases or the state closes
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/lua/StateAnchor.h"

struct lua_State;

namespace engine::lua {

// Each holder (each C++ object) owns one count on a shared registry slot; the slot is
// freed with luaL_unref exactly once, when the last count goes. Copying takes a count,
// Release() gives this holder's count back and empties it, so no holder can release twice.
// Once the state is closed every operation is inert: alive() is false, Push pushes
// nothing, releasing does nothing.
class Reference {
 public:
  static constexpr int kNoRef = -2;  // LUA_NOREF, without the C headers

  Reference() = default;

  // Refers to the value at idx (nil or none gives an empty reference).
  static Reference FromStack(lua_State* L, int idx);

  bool alive() const {
    return m_slot && m_slot->ref > 0 && m_slot->anchor->L != nullptr &&
           m_slot->anchor->generation == m_slot->generation;
  }
  // The registry handle while alive, LUA_NOREF (-2) otherwise.
  int ref() const { return alive() ? m_slot->ref : kNoRef; }
  // This holder's count, now. Idempotent.
  void Release();
  // Hands this holder's count to the state's release queue (freed by
  // State::ProcessReleases on the main thread); a dead reference is just dropped.
  void ReleaseLater();
  // Pushes the value onto L (a thread of the same state). False, pushing nothing, when dead.
  bool Push(lua_State* L) const;
  // The state's interpreter, or nullptr when empty or closed.
  lua_State* lua() const;
  uint64_t generation() const;
  // The anchor of the state the value lives in (nullptr when empty).
  const StateAnchor* anchor() const { return m_slot ? m_slot->anchor.get() : nullptr; }
  // Counts on the slot (holders plus queued releases); 0 when empty.
  long use_count() const { return m_slot ? m_slot.use_count() : 0; }
  // Identity of the referenced value (lua_topointer) taken when the reference was made.
  const void* identity() const { return m_slot ? m_slot->identity : nullptr; }

  friend bool operator==(const Reference& r, std::nullptr_t) { return !r.alive(); }
  friend bool operator==(const Reference& a, const Reference& b) {
    return a.alive() && b.alive() && a.m_slot->identity == b.m_slot->identity &&
           a.m_slot->anchor == b.m_slot->anchor;
  }

 protected:
  struct Slot {
    std::shared_ptr<StateAnchor> anchor;
    uint64_t generation = 0;
    int ref = 0;
    const void* identity = nullptr;
    ~Slot();
  };
  std::shared_ptr<Slot> m_slot;
};

}  // namespace engine::lua
