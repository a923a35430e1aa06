/*
 * Checks where frame hooks run relative to behaviour callbacks and routines, and what happens when
 * hooks are added or removed. Callbacks, hooks and a routine append names to a list, which is
 * compared with the expected order after a few manual steps. Hooks are registered statically and
 * outlive the player, so each test removes its own; one left behind would run in later tests.
 */
#include "engine/core/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared by the behaviour, the routine and the hooks, so their relative order shows in one list.
std::vector<std::string> g_seen;

class Marker : public Behaviour {
 public:
  void Start() override { g_seen.push_back("Start"); }
  void Update() override { g_seen.push_back("Update"); }
  void LateUpdate() override { g_seen.push_back("LateUpdate"); }
  void OnApplicationQuit() override { g_seen.push_back("Quit"); }
};

// Never ends by itself: it records once when started and once at each frame's routine phase.
Routine MarkRoutine() {
  for (;;) {
    g_seen.push_back("routine");
    co_await NextFrame{};
  }
}

TEST(PlayerHooksTest, HooksRunAtTheirPointsOfTheFrameAndOfTheQuit) {
  g_seen.clear();
  const int events = Player::AddHook(FrameHook::PlatformEvents, [] { g_seen.push_back("events"); });
  const int steps = Player::AddHook(FrameHook::AsyncSteps, [] { g_seen.push_back("steps"); });
  const int quit = Player::AddHook(FrameHook::Quit, [] { g_seen.push_back("quit hook"); });
  const int render = Player::AddHook(FrameHook::Render, [] { g_seen.push_back("render"); });
  // Throws in the same phase as the steps hook. The frame must log the error and still reach
  // LateUpdate and the render.
  const int failing = Player::AddHook(FrameHook::AsyncSteps, [] { throw std::runtime_error("no"); });
  {
    ScopedLogCapture capture;
    // Created before the object, because creating a player clears the world.
    Player player;
    GameObject* go = GameObject::Create("hooked");
    Marker* marker = go->AddComponent<Marker>();
    player.Step(0.1f);  // the routine starts after this frame's routine phase
    marker->StartCoroutine(MarkRoutine());
    player.Step(0.1f);
    player.Quit();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "frame hook failed: no"));
  }
  for (int id : {events, steps, quit, render, failing}) Player::RemoveHook(id);

  const std::vector<std::string> expected = {
      "events", "Start", "Update", "steps", "LateUpdate", "render",             // frame 1
      "routine",                                                                // started between frames
      "events", "Update", "steps", "routine", "LateUpdate", "render",           // frame 2
      "Quit", "quit hook"};
  EXPECT_EQ(g_seen, expected);
}

TEST(PlayerHooksTest, RemovedHooksNoLongerRun) {
  int calls = 0;
  const int id = Player::AddHook(FrameHook::AsyncSteps, [&calls] { ++calls; });
  Player player;
  player.Step(0.1f);
  Player::RemoveHook(id);
  player.Step(0.1f);
  // Only the step before the removal counted.
  EXPECT_EQ(calls, 1);
}

// A hook that removes itself and a later one, and adds another, while the hooks run: the
// removed ones stop at once (the running one finishes with its captures intact), the added
// one starts at the next frame.
TEST(PlayerHooksTest, HooksAddedAndRemovedWhileHooksRun) {
  std::vector<std::string> seen;
  int later = 0;
  int added = 0;
  int self = 0;
  // Captured by value, so the text lives in the hook's own closure. Reading it after
  // RemoveHook(self) shows that the closure outlives its removal while it runs.
  const std::string name = "first";
  // self is captured by reference because its id is known only once AddHook returns, before the
  // first step.
  self = Player::AddHook(FrameHook::AsyncSteps, [&, name] {
    Player::RemoveHook(self);
    Player::RemoveHook(later);
    added = Player::AddHook(FrameHook::AsyncSteps, [&seen] { seen.push_back("added"); });
    seen.push_back(name);
  });
  later = Player::AddHook(FrameHook::AsyncSteps, [&seen] { seen.push_back("later"); });
  const int other = Player::AddHook(FrameHook::AsyncSteps, [&seen] { seen.push_back("other"); });
  Player player;
  player.Step(0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "other"}));
  seen.clear();
  player.Step(0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"other", "added"}));
  // The first hook has already removed itself and the later one.
  for (int id : {added, other}) Player::RemoveHook(id);
}

}  // namespace
}  // namespace engine
