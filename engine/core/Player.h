// The frame player: steps the engine one frame at a time and owns the running world.
//
//   engine::Player player;               // a manual clock; tests drive it
//   engine::SceneManager::LoadScene("Main");
//   player.Step(1.0f / 60);              // one frame of 1/60 s
//   player.Pause(true);                  // OnApplicationPause(true) to every active behaviour
//   player.Quit();                       // OnApplicationQuit, then everything is destroyed
//
// One frame, in this order (documented in docs/architecture.md):
//   1. scene loads that finished (asynchronous loads and unloads are applied here);
//   2. first updates: Start of behaviours that became active since the last such phase;
//   3. Update;
//   4. routines resumed (after the due Invoke calls);
//   5. LateUpdate;
//   6. the render (FrameHook::Render: cameras, then overlays);
//   7. routines waiting for the end of the frame;
//   8. deferred destroys.
//
// Platform layers above the core (web requests, background bundle loads, native messages)
// step through frame hooks, so the core never names them:
//   engine::Player::AddHook(engine::FrameHook::AsyncSteps, [] { WebRequests::Step(); });
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

// Where a hook runs. Hooks outlive players: they are registered once by the layer that
// needs them and run for every player, in the order they were added.
enum class FrameHook {
  // After finished scene loads, before first updates: events from outside the main thread
  // (native messages) reach the behaviours before they update.
  PlatformEvents,
  // Before routines resume, so a routine waiting for an operation sees it done this frame.
  AsyncSteps,
  // After LateUpdate, before routines waiting for the end of the frame: the frame is drawn.
  Render,
  // At quit, after OnApplicationQuit, before the world is destroyed.
  Quit,
  // After LateUpdate, before the render: camera placement that follows what moved in it.
  AfterLateUpdate,
};

// One at a time. Creating or destroying a player clears the world: every scene object is
// destroyed (with its callbacks), routines, invokes and time are reset, so each test starts
// from nothing.
class Player {
 public:
  // Reads real time from clock (a ManualClock when none is given).
  explicit Player(std::unique_ptr<Clock> clock = nullptr);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // One frame lasting dt seconds of real time (scaled by Time::timeScale for game time).
  void Step(float dt);
  // One frame lasting the clock's time since the last frame.
  void Step();

  // OnApplicationPause(paused) to every behaviour on an active object. Like the other
  // messages (and unlike Update), it reaches disabled behaviours too.
  void Pause(bool paused);
  // OnApplicationQuit to every behaviour on an active object, then the world is destroyed
  // (OnDisable, OnDestroy); later steps do nothing.
  void Quit();
  bool quitted() const { return m_quitted; }

  Clock& clock() { return *m_clock; }

  // Registers fn at the given point of every frame (or of the quit); the id removes it.
  static int AddHook(FrameHook where, std::function<void()> fn);
  static void RemoveHook(int id);

  static Player* current() { return s_current; }

 private:
  template <class F>
  void ForEachActiveBehaviour(F&& f);
  static void ClearWorld();
  static void RunHooks(FrameHook where);

  static inline Player* s_current = nullptr;

  std::unique_ptr<Clock> m_clock;
  double m_start = 0;
  double m_last = 0;
  bool m_quitted = false;
};

}  // namespace engine
