// Holds a class's `current` at one instance while its finish notifications run, and puts
// the old value back on every way out (an error raised by a notification included).
//
//   if (current.get() != nullptr) return;        // nested finishes send nothing
//   FinishGuard<Tweener> guard(current, this);
//   onFinished.Invoke();
#pragma once

#include "engine/core/Object.h"

namespace Pelkar::UI {

template <class T>
class FinishGuard {
 public:
  FinishGuard(engine::Handle<T>& slot, T* self) : m_slot(slot), m_saved(slot) { m_slot = engine::Handle<T>(self); }
  ~FinishGuard() { m_slot = m_saved; }
  FinishGuard(const FinishGuard&) = delete;
  FinishGuard& operator=(const FinishGuard&) = delete;

 private:
  engine::Handle<T>& m_slot;
  engine::Handle<T> m_saved;
};

}  // namespace Pelkar::UI
