// A component with engine callbacks, an enabled flag, routines and calls by method name.
//
//   class Spinner : public engine::Behaviour {
//    public:
//     void Update() override { transform()->Rotate({0, 90 * engine::Time::deltaTime(), 0}); }
//   };
//   auto* s = go->AddComponent<Spinner>();   // Awake, OnEnable now (go is active)
//   player.Step(0.016f);                     // Start, then Update
//   s->set_enabled(false);                   // OnDisable
//
// Callback order, as the familiar engines have it: Awake when the component first finds its
// object active (at AddComponent, scene load or activation); OnEnable whenever it becomes
// enabled on an active object; Start in the first-update phase of the next frame it is
// running in, before its first Update; Update, then LateUpdate every frame; OnDisable when it
// is disabled or its object deactivated; OnDisable then OnDestroy when destroyed. An
// exception escaping a callback is logged at error level with the object's name; dispatch
// goes on with the next component.
#pragma once

#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Routine.h"
#include "engine/core/Slabs.h"

namespace engine {

namespace detail {
struct CallbackProbe;
}  // namespace detail

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Behaviours live in slabs by size: those created together sit together, and the frame
  // loops, which visit them in the order they joined, read memory in order.
  static void* operator new(std::size_t size) { return Slabs::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { Slabs::Free(p, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(p, align);  // the unsized form: not every compiler declares the sized one
  }

  bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // -- Routines ---------------------------------------------------------------------
  // Runs the routine now to its first wait, then once per frame. Refused (an error line and
  // an empty handle) while the object is inactive or the behaviour is being destroyed.
  // Routines stop when the object is deactivated or destroyed; disabling does not stop them.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // -- Calls by method name, on the game clock ----------------------------------------
  // The method must be registered without arguments in this type's ComponentType entry.
  void Invoke(std::string_view method, float delay);
  // Every rate seconds from delay on; rate must be positive.
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  virtual void OnTransformParentChanged() {}

 private:
  friend class Player;
  friend class BehaviourList;
  friend class RoutineRunner;
  friend class InvokeQueue;
  friend struct detail::CallbackProbe;

  void Refresh() override;
  void Teardown() override;
  void ParentChanged() override;

  // The first-update phase: Start (when overridden), then the per-frame lists.
  void RunStart();
  void JoinFrameLists();
  void LeaveFrameLists();

  // Runs one callback: exceptions are logged with the object's name, freed memory waits.
  template <class... A>
  void Call(void (Behaviour::*callback)(A...), A... args) noexcept;
  // The same without opening a Graveyard scope: for the player's per-frame loops, which
  // hold one for the whole frame.
  void CallInFrame(void (Behaviour::*callback)()) noexcept {
    try {
      (this->*callback)();
    } catch (...) {
      LogException(std::current_exception());
    }
  }
  void LogException(std::exception_ptr e) const noexcept;

  enum ListSlot { kStartSlot = 0, kUpdateSlot = 1, kLateUpdateSlot = 2 };

  bool m_enabled = true;
  bool m_awoken = false;   // Awake has run
  bool m_running = false;  // OnEnable delivered, OnDisable not yet
  bool m_started = false;  // Start has run (or was due and not overridden)
  int m_slots[3] = {-1, -1, -1};
  int m_routine_count = 0;
};

template <class... A>
void Behaviour::Call(void (Behaviour::*callback)(A...), A... args) noexcept {
  Graveyard::Scope scope;
  try {
    (this->*callback)(args...);
  } catch (...) {
    LogException(std::current_exception());
  }
}

// -- Callback override detection ----------------------------------------------------------

namespace detail {

#define FERRULE_CALLBACK_PROBE(Name)                                                 \
  template <class T>                                                                 \
  constexpr bool CallbackProbe::Overrides##Name() {                                  \
    if constexpr (requires { &T::Name; })                                            \
      return !std::is_same_v<decltype(&T::Name), void (Behaviour::*)()>;             \
    else                                                                             \
      return true;                                                                   \
  }
FERRULE_CALLBACK_PROBE(Start)
FERRULE_CALLBACK_PROBE(Update)
FERRULE_CALLBACK_PROBE(LateUpdate)
#undef FERRULE_CALLBACK_PROBE

}  // namespace detail

}  // namespace engine

#include "engine/core/GameObject.h"
