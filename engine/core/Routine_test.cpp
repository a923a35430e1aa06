/*
 * Tests coroutine waits, stopping, nesting and errors, as well as calls by method name, in a
 * player stepped by hand. A step is one frame, so the tests state exactly in which frame something
 * happens. The helper routines count their resumes and note when their frames are destroyed, which
 * shows both that a routine ran and that nothing of it stays behind.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Fire logs the frame it ran in. Text is registered too, so that Invoke can be given a method that
// takes an argument.
class Host : public Behaviour {
 public:
  void Fire() { log.push_back("fire@" + std::to_string(Time::frameCount())); }
  void Text(const std::string&) {}
  std::vector<std::string> log;
  static void Register() {
    ComponentType::Register<Host>("RoutineHost").Method("Fire", &Host::Fire).Method("Text", &Host::Text);
  }
};

// Notes when its frame is destroyed.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

// Counts once at the start and once per resume, without ever ending: after n steps the counter is
// n + 1.
Routine Counter(int* frames) {
  for (;;) {
    ++*frames;
    co_await NextFrame{};
  }
}

// The sentinel lives in this frame while the wait is in the nested Counter, so the flag turns true
// only if the outer frame goes as well.
Routine Guarded(int* frames, bool* frame_gone) {
  Sentinel s{frame_gone};
  co_await Counter(frames);
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Host::Register();
    go = GameObject::Create("H");
    host = go->AddComponent<Host>();
  }
  // The cast relies on the player's default clock being a ManualClock.
  ManualClock& clock() { return static_cast<ManualClock&>(player.clock()); }
  Player player;
  GameObject* go = nullptr;
  Host* host = nullptr;
};

TEST_F(RoutineTest, WaitsFollowTheHandDrivenClock) {
  std::vector<std::string> seen;
  auto routine = [&]() -> Routine {
    co_await WaitForSeconds{0.3f};
    seen.push_back("game@" + std::to_string(Time::frameCount()));
    co_await WaitForSecondsRealtime{1.0f};
    seen.push_back("real@" + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(routine());
  for (int i = 0; i < 3; ++i) player.Step(0.1f);  // 0.3 s of game time in frame 3
  EXPECT_EQ(seen, (std::vector<std::string>{"game@3"}));

  // Game time stands still at scale 0; real time moves only with the clock.
  Time::set_timeScale(0);
  player.Step(0.1f);
  clock().Advance(0.5);
  player.Step(0.1f);
  EXPECT_EQ(seen.size(), 1u);
  // Together with the first half second this completes the 1.0 s, so the routine goes on in frame
  // 6.
  clock().Advance(0.5);
  player.Step(0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"game@3", "real@6"}));
}

TEST_F(RoutineTest, ScaledWaitTakesLongerAtHalfSpeed) {
  int done_at = 0;
  auto routine = [&]() -> Routine {
    co_await WaitForSeconds{1};
    done_at = Time::frameCount();
  };
  Time::set_timeScale(0.5f);
  host->StartCoroutine(routine());
  // Each step adds 0.25 * 0.5 = 0.125 s of game time: 0.625 s after five steps, and the full 1 s
  // only after eight.
  for (int i = 0; i < 5; ++i) player.Step(0.25f);
  EXPECT_EQ(done_at, 0);
  for (int i = 0; i < 3; ++i) player.Step(0.25f);
  EXPECT_EQ(done_at, 8);
}

TEST_F(RoutineTest, StopByHandleOrAllAndFramesAreDestroyed) {
  int a = 0, b = 0;
  bool a_gone = false, b_gone = false;
  RoutineHandle ha = host->StartCoroutine(Guarded(&a, &a_gone));
  RoutineHandle hb = host->StartCoroutine(Guarded(&b, &b_gone));
  EXPECT_EQ(a, 1);  // ran to its first wait at once
  player.Step(0.1f);
  EXPECT_EQ(a, 2);
  EXPECT_TRUE(host->IsRoutineRunning(ha));
  host->StopCoroutine(ha);
  EXPECT_TRUE(a_gone);
  EXPECT_FALSE(host->IsRoutineRunning(ha));
  // Only b still counts: a stays at 2 from its start and one step, while b reaches 3.
  player.Step(0.1f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host->StopAllCoroutines();
  EXPECT_TRUE(b_gone);
  EXPECT_FALSE(host->IsRoutineRunning(hb));
  EXPECT_EQ(RoutineRunner::count(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
  int frames = 0;
  bool gone = false;
  host->StartCoroutine(Guarded(&frames, &gone));
  host->set_enabled(false);
  player.Step(0.1f);
  EXPECT_EQ(frames, 2);  // still running while disabled
  // Deactivating destroys the frame at once, and activating again does not bring the routine back,
  // so the counter stays at 2.
  go->SetActive(false);
  EXPECT_TRUE(gone);
  go->SetActive(true);
  player.Step(0.1f);
  EXPECT_EQ(frames, 2);

  ScopedLogCapture capture;
  go->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(Counter(&frames)));  // refused on an inactive object
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
  go->SetActive(true);

  // Reset because the first routine's sentinel has already set it.
  gone = false;
  host->StartCoroutine(Guarded(&frames, &gone));
  Object::Destroy(go);
  player.Step(0.1f);  // resumed once more, then destroyed with its host at the end of the frame
  EXPECT_TRUE(gone);
  EXPECT_EQ(RoutineRunner::count(), 0u);
}

// The end of a child, the parent's next line and the start of the following child happen in one
// resume, which is why "a end", "between" and "b begin" share frame 1.
TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
  std::vector<std::string> seen;
  auto child = [&](std::string name) -> Routine {
    seen.push_back(name + " begin@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    seen.push_back(name + " end@" + std::to_string(Time::frameCount()));
  };
  auto parent = [&]() -> Routine {
    co_await child("a");
    seen.push_back("between@" + std::to_string(Time::frameCount()));
    co_await child("b");
    seen.push_back("done@" + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(parent());
  player.Step(0.1f);
  player.Step(0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"a begin@0", "a end@1", "between@1", "b begin@1", "b end@2",
                                            "done@2"}));
}

// Three frames are nested here: outer, Guarded and Counter. Only Counter is waiting, yet
// destroying the root must unwind the others too, so both sentinels are checked.
TEST_F(RoutineTest, StoppingAParentDestroysTheNestedFramesToo) {
  int frames = 0;
  bool inner_gone = false, outer_gone = false;
  auto outer = [&]() -> Routine {
    Sentinel s{&outer_gone};
    co_await Guarded(&frames, &inner_gone);
  };
  host->StartCoroutine(outer());
  player.Step(0.1f);
  EXPECT_EQ(frames, 2);
  Object::DestroyImmediate(go);
  EXPECT_TRUE(inner_gone);
  EXPECT_TRUE(outer_gone);
  EXPECT_EQ(RoutineRunner::count(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsItsRoutineWithAnErrorLine) {
  ScopedLogCapture capture;
  int survivor = 0;
  bool caught = false;
  auto thrower = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken routine");
  };
  auto catcher = [&]() -> Routine {
    try {
      co_await thrower();
    } catch (const std::runtime_error&) {
      caught = true;  // a nested routine's exception comes out of the co_await
    }
  };
  // Both throwers fail in frame 1, but only this one has no parent to catch the exception, so
  // exactly one error line is expected.
  host->StartCoroutine(thrower());
  host->StartCoroutine(catcher());
  host->StartCoroutine(Counter(&survivor));
  player.Step(0.1f);
  player.Step(0.1f);
  EXPECT_TRUE(caught);
  // One count at the start and one for each of the two steps: the failures beside it did not
  // disturb this routine, and it is the one still counted below.
  EXPECT_EQ(survivor, 3);
  ASSERT_EQ(capture.Lines(LogLevel::Error), std::vector<std::string>{"routine ended by an exception: broken routine"});
  EXPECT_EQ(capture.entries()[0].context, "H");
  EXPECT_EQ(RoutineRunner::count(), 1u);
}

TEST_F(RoutineTest, AwaitingAnOperation) {
  auto op = std::make_shared<AsyncOperation>();
  int resumed_at = 0;
  std::vector<std::string> callbacks;
  op->AddCompleted([&](AsyncOperation& done) { callbacks.push_back("first " + done.error()); });
  auto routine = [&]() -> Routine {
    // The first two steps find the operation open. It completes before the third, so the routine
    // wakes in frame 3, and as the second co_await does not suspend, the same resume turns 3 into
    // 30.
    co_await op;
    resumed_at = Time::frameCount();
    co_await op;  // already done: no wait
    resumed_at *= 10;
  };
  host->StartCoroutine(routine());
  player.Step(0.1f);
  op->SetProgress(0.5f);
  EXPECT_FLOAT_EQ(op->progress(), 0.5f);
  player.Step(0.1f);
  EXPECT_EQ(resumed_at, 0);
  op->Complete();
  // Had this second call counted, failed() would be true and the first callback would have
  // received the text.
  op->Complete("ignored: only the first completion counts");
  player.Step(0.1f);
  EXPECT_EQ(resumed_at, 30);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  op->AddCompleted([&](AsyncOperation&) { callbacks.push_back("late"); });  // runs at once
  EXPECT_EQ(callbacks, (std::vector<std::string>{"first ", "late"}));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnHost) {
  auto routine = [this]() -> Routine {
    co_await NextFrame{};
    // The routine is running at this point, so it is only flagged as stopped. It continues to the
    // next co_await, suspends there, and Resume then frees it.
    Object::DestroyImmediate(go);
    co_await NextFrame{};  // never resumed: the host is gone
    ADD_FAILURE() << "resumed after its host was destroyed";
  };
  Handle<GameObject> h = go;
  host->StartCoroutine(routine());
  player.Step(0.1f);
  EXPECT_TRUE(h == nullptr);
  player.Step(0.1f);
  EXPECT_EQ(RoutineRunner::count(), 0u);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingByMethodName) {
  host->Invoke("Fire", 0.25f);
  host->InvokeRepeating("Fire", 0.5f, 0.5f);
  EXPECT_TRUE(host->IsInvoking("Fire"));
  // The single call is due at 0.25 s and falls into frame 3, at 0.3 s. The repeating one is due at
  // 0.5 s and 1.0 s, frames 5 and 10.
  for (int i = 0; i < 10; ++i) player.Step(0.1f);  // time 1.0 at frame 10
  EXPECT_EQ(host->log, (std::vector<std::string>{"fire@3", "fire@5", "fire@10"}));
  host->CancelInvoke("Fire");
  EXPECT_FALSE(host->IsInvoking());
  player.Step(1);
  EXPECT_EQ(host->log.size(), 3u);

  ScopedLogCapture capture;
  host->Invoke("Missing", 0);
  host->Invoke("Text", 0);  // takes a text: not for Invoke
  // A repeat interval of zero is refused, which makes the third error after the missing method and
  // the one with a parameter.
  host->InvokeRepeating("Fire", 0, 0);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 3u);
  EXPECT_FALSE(host->IsInvoking());

  host->InvokeRepeating("Fire", 0, 1);
  // The repeating call must go with its component; the step afterwards must not add an error line.
  Object::DestroyImmediate(host);
  player.Step(1);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace engine
