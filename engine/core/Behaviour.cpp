/*
 * Turns changes of the enabled flag, the object's active state and destruction into lifecycle
 * callbacks. Refresh compares what should hold with m_awoken and m_running and delivers the
 * callbacks that are due; RunStart later puts the behaviour on the per-frame lists. Since a
 * callback may disable or destroy its own behaviour, Refresh updates flags and lists before
 * calling out and looks at the state again afterwards. Routines and delayed calls are handed to
 * RoutineRunner and InvokeQueue.
 */
#include "engine/core/Behaviour.h"

#include <utility>

#include "engine/core/BehaviourList.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/TreeChanges.h"

namespace engine {

Behaviour::~Behaviour() {
  // Normally all done by the teardown; this covers behaviours freed some other way (a child
  // object made while its parent was being destroyed).
  BehaviourList::starting().Remove(this);
  LeaveFrameLists();
  if (m_routine_count > 0) RoutineRunner::StopAll(this);
  InvokeQueue::CancelAll(this);
}

void Behaviour::set_enabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  TreeChanges::Note();
  Refresh();
}

bool Behaviour::isActiveAndEnabled() const {
  return m_enabled && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

// -- Lifecycle ----------------------------------------------------------------------------

void Behaviour::Refresh() {
  // The flags stay as they are here, so a later Refresh still finds the callbacks that are due.
  if (GameObject::activationDeferred()) return;
  GameObject* go = gameObject();
  Graveyard::Scope scope;
  Handle<Behaviour> self(this);
  if (!m_awoken && !destroying() && go->activeInHierarchy()) {
    // Set before the call, so a Refresh caused from inside Awake does not run Awake again.
    m_awoken = true;
    Call(&Behaviour::Awake);
    if (!self) return;
  }
  // Awake may have changed anything; decide on what holds now.
  const bool should_run = m_enabled && !destroying() && go->activeInHierarchy();
  if (should_run && !m_running) {
    // The flag and the list entry come before OnEnable: if OnEnable disables the behaviour, the
    // nested Refresh sees it running, takes it off the lists and delivers OnDisable.
    m_running = true;
    if (m_started) {
      JoinFrameLists();
    } else {
      BehaviourList::starting().Add(this);
    }
    Call(&Behaviour::OnEnable);
  } else if (!should_run && m_running) {
    m_running = false;
    // Disabled before its Start, a behaviour leaves the waiting list with m_started still false,
    // so enabling it again queues it for Start once more.
    BehaviourList::starting().Remove(this);
    LeaveFrameLists();
    Call(&Behaviour::OnDisable);
  }
  // Tests the object, not m_enabled: disabling alone leaves routines running.
  if (self && !go->activeInHierarchy() && m_routine_count > 0) RoutineRunner::StopAll(this);
}

void Behaviour::Teardown() {
  if (m_routine_count > 0) RoutineRunner::StopAll(this);
  InvokeQueue::CancelAll(this);
  if (m_awoken) Call(&Behaviour::OnDestroy);
}

void Behaviour::ParentChanged() {
  if (m_awoken && !destroying()) Call(&Behaviour::OnTransformParentChanged);
}

void Behaviour::RunStart() {
  // Set before Start runs: if Start disables and enables its own behaviour, Refresh joins the
  // frame lists directly instead of queuing a second Start.
  m_started = true;
  if (componentType().overridesStart()) {
    Handle<Behaviour> self(this);
    Call(&Behaviour::Start);
    if (!self) return;
  }
  // Start may have disabled the behaviour, and then it must stay off the lists. If it is already
  // on them, Add ignores the repeat.
  if (m_running) JoinFrameLists();
}

void Behaviour::JoinFrameLists() {
  if (componentType().overridesUpdate()) BehaviourList::updating().Add(this);
  if (componentType().overridesLateUpdate()) BehaviourList::lateUpdating().Add(this);
}

void Behaviour::LeaveFrameLists() {
  BehaviourList::updating().Remove(this);
  BehaviourList::lateUpdating().Remove(this);
}

void Behaviour::LogException(std::exception_ptr e) const noexcept {
  const Object* context = gameObject() ? static_cast<const Object*>(gameObject()) : this;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Error(ex.what(), context);
  } catch (...) {
    Log::Error("unknown exception", context);
  }
}

// -- Routines -----------------------------------------------------------------------------

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // The enabled flag is not asked, so a disabled behaviour on an active object can start routines.
  if (destroying() || !gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + gameObject()->name() +
                   "' is inactive",
               gameObject());
    return {};
  }
  return RoutineRunner::Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { RoutineRunner::Stop(this, handle); }

void Behaviour::StopAllCoroutines() {
  if (m_routine_count > 0) RoutineRunner::StopAll(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return RoutineRunner::IsRunning(handle); }

// -- Invoke -------------------------------------------------------------------------------

void Behaviour::Invoke(std::string_view method, float delay) { InvokeQueue::Add(this, method, delay, -1); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  // Written as a negation so that NaN is refused along with zero and negative rates.
  if (!(rate > 0)) {
    Log::Error("InvokeRepeating: the repeat rate of '" + std::string(method) + "' must be positive",
               gameObject());
    return;
  }
  InvokeQueue::Add(this, method, delay, rate);
}

void Behaviour::CancelInvoke() { InvokeQueue::CancelAll(this); }

void Behaviour::CancelInvoke(std::string_view method) { InvokeQueue::Cancel(this, method); }

bool Behaviour::IsInvoking() const { return InvokeQueue::IsInvoking(this, {}); }

bool Behaviour::IsInvoking(std::string_view method) const { return InvokeQueue::IsInvoking(this, method); }

}  // namespace engine
