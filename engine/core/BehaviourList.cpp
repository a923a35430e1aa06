/*
 * Keeps behaviours in the order they joined, with each one storing its own index in m_slots under
 * the list's m_slot, so it can be on several lists at once. Add and Remove use that index instead
 * of searching. Remove leaves a null hole, and Compact renumbers the rest.
 */
#include "engine/core/BehaviourList.h"

#include "engine/core/Behaviour.h"

namespace engine {

void BehaviourList::Add(Behaviour* b) {
  int& slot = b->m_slots[m_slot];
  if (slot >= 0) return;
  slot = static_cast<int>(m_items.size());
  m_items.push_back(b);
}

void BehaviourList::Remove(Behaviour* b) {
  int& slot = b->m_slots[m_slot];
  if (slot < 0) return;
  m_items[slot] = nullptr;
  slot = -1;
  ++m_holes;
}

bool BehaviourList::Contains(const Behaviour* b) const { return b->m_slots[m_slot] >= 0; }

void BehaviourList::Compact() {
  if (m_holes == 0) return;
  size_t out = 0;
  // Packs in place, as out never passes the entry being read: A, null, C becomes A, C, and C's
  // slot goes from 2 to 1.
  for (Behaviour* b : m_items) {
    if (b == nullptr) continue;
    b->m_slots[m_slot] = static_cast<int>(out);
    m_items[out++] = b;
  }
  m_items.resize(out);
  m_holes = 0;
}

void BehaviourList::Clear() {
  // Slots are reset too, or a later Add would take these behaviours for members and skip them.
  for (Behaviour* b : m_items)
    if (b != nullptr) b->m_slots[m_slot] = -1;
  m_items.clear();
  m_holes = 0;
}

// The lists are never freed: behaviours left over at exit still leave them in their
// destructors.
BehaviourList& BehaviourList::starting() {
  static auto* list = new BehaviourList(Behaviour::kStartSlot);
  return *list;
}

BehaviourList& BehaviourList::updating() {
  static auto* list = new BehaviourList(Behaviour::kUpdateSlot);
  return *list;
}

BehaviourList& BehaviourList::lateUpdating() {
  static auto* list = new BehaviourList(Behaviour::kLateUpdateSlot);
  return *list;
}

}  // namespace engine
