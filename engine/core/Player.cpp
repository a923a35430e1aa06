#include "engine/core/Player.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Graveyard.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct HookEntry {
  int id;  // 0 once removed while hooks run
  FrameHook where;
  std::function<void()> fn;
};

// Entries stay where they are while hooks run (a hook may add or remove hooks, itself
// included): removal then only marks the entry, which goes once no hook runs.
struct Hooks {
  std::vector<std::unique_ptr<HookEntry>> entries;
  int running = 0;
  bool removed = false;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

int Player::AddHook(FrameHook where, std::function<void()> fn) {
  static int next_id = 1;
  TheHooks().entries.push_back(std::make_unique<HookEntry>(HookEntry{next_id, where, std::move(fn)}));
  return next_id++;
}

void Player::RemoveHook(int id) {
  Hooks& hooks = TheHooks();
  if (hooks.running == 0) {
    std::erase_if(hooks.entries, [id](const auto& e) { return e->id == id; });
    return;
  }
  for (const auto& e : hooks.entries)
    if (e->id == id) {
      e->id = 0;
      hooks.removed = true;
    }
}

void Player::RunHooks(FrameHook where) {
  // Every frame, so without allocating: by index up to the count at the start (hooks added
  // meanwhile wait for the next time), skipping those removed meanwhile.
  Hooks& hooks = TheHooks();
  struct Running {
    Hooks& hooks;
    explicit Running(Hooks& h) : hooks(h) { ++hooks.running; }
    ~Running() {
      if (--hooks.running > 0 || !hooks.removed) return;
      std::erase_if(hooks.entries, [](const auto& e) { return e->id == 0; });
      hooks.removed = false;
    }
  } running(hooks);
  const size_t n = hooks.entries.size();
  for (size_t i = 0; i < n; ++i) {
    HookEntry& e = *hooks.entries[i];
    if (e.id == 0 || e.where != where) continue;
    try {
      e.fn();
    } catch (const std::exception& ex) {
      Log::Error(std::string("frame hook failed: ") + ex.what());
    }
  }
}

Player::Player(std::unique_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : std::make_unique<ManualClock>()) {
  if (s_current != nullptr) Log::Error("a second Player was created; the first one is replaced");
  ClearWorld();
  s_current = this;
  m_start = m_last = m_clock->Now();
}

Player::~Player() {
  ClearWorld();
  if (s_current == this) s_current = nullptr;
}

void Player::ClearWorld() {
  {
    Graveyard::Scope scope;
    SceneManager::Reset();
    Object::ProcessDeferredDestroys();
  }
  Object::DiscardDeferredDestroys();
  RoutineRunner::Clear();
  InvokeQueue::Clear();
  BehaviourList::starting().Clear();
  BehaviourList::updating().Clear();
  BehaviourList::lateUpdating().Clear();
  Time::Reset();
}

void Player::Step() {
  const double now = m_clock->Now();
  const double dt = now - m_last;
  Step(static_cast<float>(dt > 0 ? dt : 0));
}

void Player::Step(float dt) {
  if (m_quitted) return;
  if (dt < 0) dt = 0;
  m_last = m_clock->Now();

  Time::s_frame_count += 1;
  Time::s_unscaled_delta_time = dt;
  Time::s_delta_time = dt * Time::s_time_scale;
  Time::s_unscaled_time += dt;
  Time::s_time += static_cast<double>(Time::s_delta_time);
  Time::s_realtime = m_last - m_start;

  // One scope for the whole frame: whatever is destroyed at once stays allocated until the
  // frame is over, so no phase ever touches freed memory.
  Graveyard::Scope scope;

  // 1. Finished scene loads.
  SceneManager::ApplyPendingOperations();
  RunHooks(FrameHook::PlatformEvents);

  // 2. First updates. Only those waiting when the phase began; the rest start next frame.
  {
    BehaviourList& starting = BehaviourList::starting();
    const size_t n = starting.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = starting[i];
      if (b == nullptr) continue;
      starting.Remove(b);
      b->RunStart();
    }
    starting.Compact();
  }

  // 3. Update. The per-frame lists are read by index up to their size at the start, so
  // behaviours added meanwhile wait for the next frame and removed ones leave a null slot.
  {
    BehaviourList& list = BehaviourList::updating();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = list[i]) b->CallInFrame(&Behaviour::Update);
    list.Compact();
  }

  // 4. Routines (operations stepped and due Invoke calls first).
  RunHooks(FrameHook::AsyncSteps);
  InvokeQueue::RunDue();
  RoutineRunner::ResumeFrame();

  // 5. LateUpdate.
  {
    BehaviourList& list = BehaviourList::lateUpdating();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = list[i]) b->CallInFrame(&Behaviour::LateUpdate);
    list.Compact();
  }
  RunHooks(FrameHook::AfterLateUpdate);

  // 6. The render (cameras, overlays), before end-of-frame routines see the frame.
  RunHooks(FrameHook::Render);

  // 7. End of frame.
  RoutineRunner::ResumeEndOfFrame();

  // 8. Deferred destroys.
  Object::ProcessDeferredDestroys();
}

template <class F>
void Player::ForEachActiveBehaviour(F&& f) {
  std::vector<Handle<Behaviour>> targets;
  auto collect = [&targets](Scene* scene) {
    if (scene == nullptr) return;
    for (GameObject* root : scene->GetRootGameObjects())
      for (Behaviour* b : root->GetComponentsInChildren<Behaviour>(false))
        targets.emplace_back(b);
  };
  for (int i = 0; i < SceneManager::sceneCount(); ++i) collect(SceneManager::GetSceneAt(i));
  collect(SceneManager::persistentScene(false));
  Graveyard::Scope scope;
  for (const Handle<Behaviour>& h : targets)
    if (Behaviour* b = h.get()) f(b);
}

void Player::Pause(bool paused) {
  if (m_quitted) return;
  ForEachActiveBehaviour([paused](Behaviour* b) { b->Call(&Behaviour::OnApplicationPause, paused); });
}

void Player::Quit() {
  if (m_quitted) return;
  ForEachActiveBehaviour([](Behaviour* b) { b->Call(&Behaviour::OnApplicationQuit); });
  RunHooks(FrameHook::Quit);
  m_quitted = true;
  ClearWorld();
}

}  // namespace engine
