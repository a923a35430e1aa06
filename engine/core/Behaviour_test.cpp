/*
 * Checks which lifecycle callbacks run, and in what order, as objects are created, stepped,
 * disabled, moved and destroyed. Recorder and a few local classes append strings to the shared
 * g_events; a test acts on objects or steps the player, then compares what Take returns with the
 * expected list. Take also empties the log, so each comparison covers just the events since the
 * previous Take, and a bare Take call drops setup noise.
 */
#include "engine/core/Behaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<std::string> g_events;

// Records every callback as "name:Callback".
class Recorder : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnTransformParentChanged() override { Note("ParentChanged"); }

  // Prefixes the object's name, so events of several recorders can be told apart in one log.
  void Note(const std::string& what) { g_events.push_back(gameObject()->name() + ":" + what); }
};

// Only Update: it must not be in the LateUpdate or Start lists.
class UpdateOnly : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

class Plain : public Behaviour {};

// Each wait resumes at a different point of the frame, so the notes show where routines run
// relative to Update and LateUpdate.
Routine RecordRoutine(Recorder* r) {
  r->Note("routine begin");
  co_await NextFrame{};
  r->Note("routine frame");
  co_await EndOfFrame{};
  r->Note("routine end of frame");
}

class BehaviourTest : public ::testing::Test {
 protected:
  // Events recorded after a test's last Take would otherwise show up in the next test.
  void SetUp() override { g_events.clear(); }
  std::vector<std::string> Take() { return std::exchange(g_events, {}); }
  Player player;
};

using Events = std::vector<std::string>;

TEST_F(BehaviourTest, CallbacksRunInTheEngineOrderOverFrames) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Events{"A:Awake", "A:OnEnable"}));

  r->StartCoroutine(RecordRoutine(r));
  EXPECT_EQ(Take(), (Events{"A:routine begin"}));

  player.Step(0.1f);
  // A NextFrame wait resumes between Update and LateUpdate, and an EndOfFrame wait after
  // LateUpdate, here both within the same step.
  EXPECT_EQ(Take(), (Events{"A:Start", "A:Update", "A:routine frame", "A:LateUpdate", "A:routine end of frame"}));

  player.Step(0.1f);
  EXPECT_EQ(Take(), (Events{"A:Update", "A:LateUpdate"}));

  Object::Destroy(go);  // deferred: this frame still runs everything
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(go->destroyed());
  // The object goes at the end of this step, so OnDisable and OnDestroy follow a last full Update
  // and LateUpdate.
  player.Step(0.1f);
  EXPECT_EQ(Take(), (Events{"A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
  player.Step(0.1f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(BehaviourTest, ComponentAddedDuringAFrameStartsInTheNextOne) {
  class Spawner : public Behaviour {
   public:
    void Update() override {
      // Without the flag the second step would create another B and add its events to the log.
      if (!spawned) {
        spawned = true;
        g_events.push_back("spawn");
        GameObject::Create("B")->AddComponent<Recorder>();
      }
    }
    bool spawned = false;
  };
  GameObject::Create("S")->AddComponent<Spawner>();
  player.Step(0.1f);
  // Awake and OnEnable run inside AddComponent, but B joins the frame lists only in RunStart, so
  // it gets no LateUpdate in the frame that created it.
  EXPECT_EQ(Take(), (Events{"spawn", "B:Awake", "B:OnEnable"}));
  player.Step(0.1f);
  EXPECT_EQ(Take(), (Events{"B:Start", "B:Update", "B:LateUpdate"}));
}

TEST_F(BehaviourTest, DisableAndDeactivate) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  Recorder* r = child->AddComponent<Recorder>();
  // Gets Start out of the way, so the checks below see only the effects of enabling and
  // activating.
  player.Step(0.1f);
  Take();

  r->set_enabled(false);
  EXPECT_EQ(Take(), (Events{"C:OnDisable"}));
  player.Step(0.1f);
  EXPECT_TRUE(Take().empty());  // no Update while disabled
  r->set_enabled(true);
  EXPECT_EQ(Take(), (Events{"C:OnEnable"}));  // Start does not run again

  // Deactivating the parent changes the child's state in the hierarchy but not its own activeSelf
  // flag, and the child's behaviour gets OnDisable just as if it had been disabled itself.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(r->isActiveAndEnabled());
  EXPECT_EQ(Take(), (Events{"C:OnDisable"}));
  // With the parent inactive the behaviour is neither running nor due to run, so Refresh finds
  // nothing to deliver for either change.
  r->set_enabled(false);
  r->set_enabled(true);  // enabled under an inactive parent: nothing runs
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"C:OnEnable"}));
  player.Step(0.1f);
  EXPECT_EQ(Take(), (Events{"C:Update", "C:LateUpdate"}));
}

TEST_F(BehaviourTest, AwakeWaitsForTheFirstActivationAndStartForTheFirstEnable) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  Recorder* r = go->AddComponent<Recorder>();
  player.Step(0.1f);
  EXPECT_TRUE(Take().empty());

  // Awake depends on the object being active alone, while OnEnable and Start need the flag as
  // well; switching them on one at a time shows the difference.
  r->set_enabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Events{"A:Awake"}));  // awake even though disabled
  player.Step(0.1f);
  EXPECT_TRUE(Take().empty());  // no Start while disabled
  r->set_enabled(true);
  player.Step(0.1f);
  // OnEnable was recorded by set_enabled itself, before the step; Start and the rest come from the
  // step.
  EXPECT_EQ(Take(), (Events{"A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
}

TEST_F(BehaviourTest, DestroyImmediateRunsDisableThenDestroyParentsFirst) {
  GameObject* parent = GameObject::Create("P");
  parent->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>();
  Handle<GameObject> hp = parent, hc = child;
  Take();
  Object::DestroyImmediate(parent);
  // OnDisable reaches the whole tree before the first OnDestroy. No frame was stepped, so neither
  // recorder has had Start, and both still get the closing callbacks.
  EXPECT_EQ(Take(), (Events{"P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}));
  EXPECT_TRUE(hp == nullptr);
  EXPECT_TRUE(hc == nullptr);
  EXPECT_EQ(GameObject::Find("P"), nullptr);
}

TEST_F(BehaviourTest, NeverAwokenComponentGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  // The object was never active, so m_awoken and m_running are both false: Teardown skips
  // OnDestroy and Refresh has no OnDisable to deliver.
  Object::DestroyImmediate(go);
  EXPECT_TRUE(Take().empty());
}

TEST_F(BehaviourTest, DestroyingAComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = go->AddComponent<Recorder>();
  Handle<Recorder> h = r;
  Take();
  Object::Destroy(r);
  // Destroy only marks the component for the end of the frame; until then lookups find it and it
  // gets its callbacks, including a first Start.
  EXPECT_EQ(go->GetComponent<Recorder>(), r);  // until the end of the frame
  player.Step(0.1f);
  EXPECT_EQ(Take(), (Events{"A:Start", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
  EXPECT_TRUE(h == nullptr);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_FALSE(go->destroyed());
}

TEST_F(BehaviourTest, SelfDestructionInsideUpdateIsSafe) {
  class Suicidal : public Behaviour {
   public:
    void Update() override {
      Object::DestroyImmediate(gameObject());
      g_events.push_back(name() + " still readable");  // memory stays until the frame ends
    }
  };
  GameObject::Create("X")->AddComponent<Suicidal>();
  GameObject::Create("Y")->AddComponent<Recorder>();
  player.Step(0.1f);
  // Drops the first frame, in which X destroyed itself. The second frame shows that X is off the
  // update list and that Y still runs.
  Take();
  player.Step(0.1f);
  EXPECT_EQ(Take(), (Events{"Y:Update", "Y:LateUpdate"}));
}

TEST_F(BehaviourTest, ExceptionInACallbackIsLoggedWithTheObjectNameAndDispatchGoesOn) {
  class Thrower : public Behaviour {
   public:
    // m_awoken is set before the call, so a throwing Awake is not repeated, and the behaviour
    // still goes on to its Update: one line for each.
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw std::runtime_error("update failed"); }
  };
  ScopedLogCapture capture;
  GameObject::Create("Bad")->AddComponent<Thrower>();
  GameObject* good = GameObject::Create("Good");
  good->AddComponent<Recorder>();
  player.Step(0.1f);
  EXPECT_EQ(Take(), (Events{"Good:Awake", "Good:OnEnable", "Good:Start", "Good:Update", "Good:LateUpdate"}));
  ASSERT_EQ(capture.Lines(LogLevel::Error), (std::vector<std::string>{"awake failed", "update failed"}));
  // The log context is the game object, not the component, which is why the entry carries the
  // object's name.
  EXPECT_EQ(capture.entries()[0].context, "Bad");
}

// A behaviour without Start still passes through the waiting list, where RunStart puts it on the
// update list. That happens before the Update phase, so the first step counts and two steps give 2
// updates.
TEST_F(BehaviourTest, OnlyOverriddenCallbacksAreScheduled) {
  EXPECT_TRUE(ComponentType::Of<UpdateOnly>().overridesUpdate());
  EXPECT_FALSE(ComponentType::Of<UpdateOnly>().overridesLateUpdate());
  EXPECT_FALSE(ComponentType::Of<UpdateOnly>().overridesStart());
  EXPECT_FALSE(ComponentType::Of<Plain>().overridesUpdate());
  EXPECT_TRUE(ComponentType::Of<Recorder>().overridesLateUpdate());
  auto* u = GameObject::Create("U")->AddComponent<UpdateOnly>();
  player.Step(0.1f);
  player.Step(0.1f);
  EXPECT_EQ(u->updates, 2);
}

TEST_F(BehaviourTest, PauseAndQuitReachBehavioursOnActiveObjects) {
  GameObject::Create("A")->AddComponent<Recorder>();
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<Recorder>()->set_enabled(false);
  player.Step(0.1f);
  Take();
  GameObject* inactive = GameObject::Create("Inactive");
  inactive->AddComponent<Recorder>();
  // Deactivated after Awake has run: it misses the pause and quit messages but is still owed
  // OnDestroy.
  inactive->SetActive(false);
  Take();
  player.Pause(true);
  player.Pause(false);
  // Disabled behaviours hear the messages too; inactive objects do not.
  EXPECT_EQ(Take(), (Events{"A:Pause(true)", "Off:Pause(true)", "A:Pause(false)", "Off:Pause(false)"}));
  player.Quit();
  // Only A was running, so only A gets OnDisable; the other two had theirs when they were disabled
  // or deactivated.
  EXPECT_EQ(Take(), (Events{"A:Quit", "Off:Quit", "A:OnDisable", "A:OnDestroy", "Off:OnDestroy",
                            "Inactive:OnDestroy"}));
  player.Step(0.1f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(BehaviourTest, ParentChangeIsAnnouncedToTheMovedTree) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C", b->transform());
  b->AddComponent<Recorder>();
  c->AddComponent<Recorder>();
  Take();
  b->transform()->SetParent(a->transform());
  // C is still under B, yet it is told as well, because the chain of parents above it has changed.
  EXPECT_EQ(Take(), (Events{"B:ParentChanged", "C:ParentChanged"}));
}

TEST_F(BehaviourTest, TimeFollowsTheSteps) {
  Time::set_timeScale(0.5f);
  player.Step(0.2f);
  player.Step(0.2f);
  EXPECT_EQ(Time::frameCount(), 2);
  // Each step of 0.2 is scaled by 0.5 to 0.1, so two steps give 0.2 of game time and 0.4 unscaled.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::time(), 0.2f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.4f);
  // Real time is read from the clock and not summed from the steps: three steps of 0.2 add nothing
  // to it, and advancing the clock by 3 gives 3.
  static_cast<ManualClock&>(player.clock()).Advance(3);
  player.Step(0.2f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 3);
  Time::set_timeScale(-1);  // refused
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
}  // namespace engine
