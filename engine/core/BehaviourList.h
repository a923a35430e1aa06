// The player's per-phase lists of behaviours: those waiting for Start, and those that
// override Update or LateUpdate.
//
//   BehaviourList::updating().Add(b);      // b->Update() runs every frame from now on
//   BehaviourList::updating().Remove(b);   // leaves a hole; Compact() closes it
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

// Removal during a phase only clears the slot (each behaviour knows its slot, so removal is
// O(1) and iteration never sees a dangling pointer); the player compacts after the phase.
// Additions go to the end and are not reached by a loop bounded by the size it started with.
class BehaviourList {
 public:
  explicit BehaviourList(int slot) : m_slot(slot) {}
  BehaviourList(const BehaviourList&) = delete;
  BehaviourList& operator=(const BehaviourList&) = delete;

  void Add(Behaviour* b);
  void Remove(Behaviour* b);
  bool Contains(const Behaviour* b) const;
  // Drops the holes, keeping the order.
  void Compact();
  void Clear();

  size_t size() const { return m_items.size(); }
  Behaviour* operator[](size_t i) const { return m_items[i]; }
  size_t live() const { return m_items.size() - m_holes; }

  static BehaviourList& starting();
  static BehaviourList& updating();
  static BehaviourList& lateUpdating();

 private:
  std::vector<Behaviour*> m_items;
  size_t m_holes = 0;
  int m_slot;
};

}  // namespace engine
