/*
 * Loads small JSON documents through SceneManager and SceneData, then checks the resulting scenes
 * and objects, and the order of the callbacks that SceneProbe logs in g_events. The fixture serves
 * documents from a map by scene name, so a test adds a scene by writing an entry; the default file
 * source is used by the first test alone. Take empties the log as it returns it, so a check sees
 * just the events since the previous Take. Queued loads and unloads need a player.Step before
 * their effects can be checked.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneData.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Global because the loader creates the probes from a type name, which leaves no way to hand them
// a fixture.
std::vector<std::string> g_events;

// Its fields cover the kinds of value the reader must convert: numbers, references to an object
// and to a component, a colour and a list.
class SceneProbe : public Behaviour {
 public:
  float speed = 0;
  int count = 0;
  Handle<GameObject> target;
  Handle<Transform> pivot;
  Color tint{0, 0, 0, 0};
  std::vector<std::string> names;

  void Awake() override { g_events.push_back(gameObject()->name() + ":Awake"); }
  void Start() override { g_events.push_back(gameObject()->name() + ":Start"); }
  void OnDestroy() override { g_events.push_back(gameObject()->name() + ":OnDestroy"); }

  // These strings are the keys a document uses under "fields". Registration must come before a
  // load that names the type, or the load fails with an unknown component type.
  static void Register() {
    ComponentType::Register<SceneProbe>("SceneProbe")
        .Field("speed", &SceneProbe::speed)
        .Field("count", &SceneProbe::count)
        .Field("target", &SceneProbe::target)
        .Field("pivot", &SceneProbe::pivot)
        .Field("tint", &SceneProbe::tint)
        .Field("names", &SceneProbe::names);
  }
};

// Doc("InA") gives one root named InA carrying one SceneProbe, so loading it logs "InA:Awake". The
// name is pasted in unescaped and must not contain quotes or backslashes.
std::string Doc(const std::string& root_name) {
  return R"({"objects": [{"name": ")" + root_name + R"(", "components": [{"type": "SceneProbe"}]}]})";
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneProbe::Register();
    g_events.clear();
    scenes = {{"A", Doc("InA")}, {"B", Doc("InB")}, {"C", Doc("InC")}};
    SceneManager::SetSceneSource([this](const std::string& name) -> std::optional<std::string> {
      auto it = scenes.find(name);
      if (it == scenes.end()) return std::nullopt;
      return it->second;
    });
  }
  // The source captures this and sits in process-wide state that Reset keeps, so it has to be
  // removed before the fixture is gone.
  void TearDown() override { SceneManager::SetSceneSource(nullptr); }

  std::vector<std::string> Take() { return std::exchange(g_events, {}); }
  std::map<std::string, std::string> scenes;
  Player player;
};

TEST_F(SceneManagerTest, DefaultSourceReadsTheScenesFolderAndBuildsObjectsWithTheirFields) {
  SceneManager::SetSceneSource(nullptr);
  const std::string persistent = (std::filesystem::temp_directory_path() / "ferrule_scene_test").string();
  // With no source set, LoadScene("Main") opens Scenes/Main.json under the data path configured
  // here.
  Application::Configure({FERRULE_TESTDATA, FERRULE_TESTDATA, persistent});
  ASSERT_TRUE(SceneManager::LoadScene("Main"));
  // The paths matter only while the file is read; by now the scene is built and no longer depends
  // on them.
  Application::ResetForTests();

  Scene* scene = SceneManager::GetActiveScene();
  EXPECT_EQ(scene->name(), "Main");
  EXPECT_TRUE(scene->isLoaded());
  ASSERT_EQ(scene->rootCount(), 2);
  EXPECT_EQ(Take(), std::vector<std::string>{"FerruleApp:Awake"});  // the inactive one sleeps

  GameObject* app = GameObject::Find("FerruleApp");
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->transform()->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(app->transform()->localEulerAngles().y, 90, 1e-3f);
  auto* probe = app->GetComponent<SceneProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(probe->names, (std::vector<std::string>{"a", "b"}));
  // One reference field names a game object and the other a Transform, so both kinds of lookup by
  // id are checked against the children they should reach.
  GameObject* second = app->transform()->Find("gameSoundEffect2")->gameObject();
  EXPECT_EQ(probe->target.get(), second);
  EXPECT_EQ(probe->pivot.get(), app->transform()->Find("gameSoundEffect1"));
  EXPECT_FALSE(second->activeSelf());
  EXPECT_FALSE(second->GetComponent<SceneProbe>()->enabled());

  GameObject* canvas = GameObject::Find("Canvas");
  EXPECT_EQ(canvas->layer(), 5);
  EXPECT_EQ(canvas->tag(), "MainCanvas");
  // The cast gives null unless Panel was built with a RectTransform in place of a plain Transform.
  auto* panel = dynamic_cast<RectTransform*>(canvas->transform()->Find("Panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->localPosition(), (Vector3{-630, 350, 0}));

  // Awake ran inside the load, but Start waits for the first frame. The inactive child's probe
  // stays silent here as well.
  player.Step(0.1f);
  EXPECT_EQ(Take(), std::vector<std::string>{"FerruleApp:Start"});
}

TEST_F(SceneManagerTest, SingleReplacesAdditiveAddsAndPersistentObjectsSurvive) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  EXPECT_NE(GameObject::Find("InA"), nullptr);
  EXPECT_NE(GameObject::Find("InB"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("B")->rootCount(), 1);

  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<SceneProbe>();
  // Moves Keeper out of the active scene into the persistent one, which a Single load doesn't
  // touch.
  Object::DontDestroyOnLoad(keeper);
  GameObject* made = GameObject::Create("MadeAtRunTime");  // in the active scene: goes
  Handle<GameObject> made_handle = made;
  // Drops the Awake events of InA, InB and Keeper, so the next check covers only the replacement.
  Take();

  ASSERT_TRUE(SceneManager::LoadScene("C"));
  // Old scenes are torn down in load order, A before B, and InC wakes only afterwards. No Keeper
  // event appears because it was neither destroyed nor woken again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"InA:OnDestroy", "InB:OnDestroy", "InC:Awake"}));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
  EXPECT_TRUE(made_handle == nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(keeper->scene()->name(), Scene::kPersistentName);
  EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadIsAppliedInTheNextFrameAndWakesItsRoutine) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  GameObject* keeper = GameObject::Create("Keeper");
  auto* host = keeper->AddComponent<SceneProbe>();
  Object::DontDestroyOnLoad(keeper);
  // Uses up frame 1 and the pending Start calls, so the next Step is frame 2 and logs only what
  // the load causes.
  player.Step(0.1f);
  Take();

  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("B");
  int resumed_at = -1;
  // The coroutine reaches its captures through this closure, so the lambda needs a name that lives
  // until the routine has finished.
  auto wait = [&]() -> Routine {
    co_await op;
    resumed_at = Time::frameCount();
  };
  // The routine runs on the kept object, because a host in scene A would be destroyed by the very
  // load it waits for.
  host->StartCoroutine(wait());
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");  // nothing yet
  player.Step(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(resumed_at, 2);  // the same frame: loads come first, routines after Update
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
  EXPECT_EQ(Take(), (std::vector<std::string>{"InA:OnDestroy", "InB:Awake", "InB:Start"}));

  // B is the only entry in the scene list; the persistent scene that holds Keeper doesn't count
  // towards it.
  std::shared_ptr<AsyncOperation> unload = SceneManager::UnloadSceneAsync("B");
  player.Step(0.1f);
  EXPECT_TRUE(unload->failed());  // the last loaded scene stays
  EXPECT_NE(unload->error().find("last loaded scene"), std::string::npos);
}

TEST_F(SceneManagerTest, UnloadRemovesOneSceneAndItsObjects) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
  Take();
  EXPECT_TRUE(SceneManager::UnloadScene("A"));
  EXPECT_EQ(Take(), std::vector<std::string>{"InA:OnDestroy"});
  // A was the active scene, so its removal hands that role to the first one left.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
  ScopedLogCapture capture;
  EXPECT_FALSE(SceneManager::UnloadScene("B"));
  EXPECT_FALSE(SceneManager::UnloadScene("Nope"));
  // One error each: B is refused as the last scene, and Nope matches no loaded name.
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, MissingOrMalformedScenesChangeNothing) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  Take();
  // 20000 nested arrays lie far beyond the limit of 256. The load must end in an error, where
  // unbounded recursion could exhaust the stack.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  // Each complaint is a fragment to be found in the logged error. The large layer numbers catch
  // narrowing before the range check: in 32 bits, 4294967296 would wrap to 0, and
  // 18446744073709551615 to -1.
  const struct {
    std::string text;
    const char* complaint;
  } cases[] = {
      {"{\"objects\": [", "malformed JSON"},
      {"{\"objects\": [" + deep + "]}", "malformed JSON: nested deeper than 256 levels"},
      {"[]", "must be a JSON object"},
      {"{\"things\": []}", "unknown key \"things\""},
      {"{}", "no \"objects\" array"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "unknown component type 'Nope'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe", "fields": {"speed": "fast"}}]}]})",
       "X: component 'SceneProbe': field 'speed': number expected"},
      {R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe", "fields": {"sped": 1}}]}]})",
       "no field 'sped'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe", "fields": {"count": 1.5}}]}]})",
       "integer expected"},
      {R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe", "fields": {"target": {"ref": 9}}}]}]})",
       "no object with id 9"},
      {R"({"objects": [{"name": "X", "id": 1}, {"name": "Y", "id": 1}]})", "id 1 is used twice"},
      {R"({"objects": [{"name": "X", "layer": "NoSuchLayer"}]})", "unknown layer"},
      {R"({"objects": [{"name": "X", "layer": 4294967296}]})", "unknown layer 4294967296"},
      {R"({"objects": [{"name": "X", "layer": 18446744073709551615}]})", "unknown layer"},
      {R"({"objects": [{"name": "X", "layer": -1}]})", "unknown layer"},
      {R"({"objects": [{"name": "X", "children": [{"name": "Y", "colour": 1}]}]})", "X/Y: unknown key \"colour\""},
  };
  for (const auto& c : cases) {
    // Trimmed because the deeply nested case is over 40000 characters long.
    SCOPED_TRACE(c.text.substr(0, 200));
    scenes["Bad"] = c.text;
    // A new capture per case, so an error from an earlier case can't satisfy this one.
    ScopedLogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Bad"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.complaint)) << capture.entries().back().text;
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_NE(GameObject::Find("InA"), nullptr);
    // Several cases fail after X has been read, so this shows that a partly built tree is thrown
    // away whole.
    EXPECT_EQ(GameObject::Find("X"), nullptr);
  }
  EXPECT_TRUE(Take().empty());  // no callbacks ran for the objects that were thrown away

  ScopedLogCapture capture;
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene 'Missing' couldn't be loaded"));
  // Queuing an unknown name is accepted; the failure shows on the operation once the frame applies
  // it.
  auto op = SceneManager::LoadSceneAsync("Missing");
  player.Step(0.1f);
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST_F(SceneManagerTest, TemplatesFromDataAndWrittenTreesReadBack) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->set_position({10, 0, 0});
  std::vector<GameObject*> made;
  // The reference to id 2 comes before the object that carries that id, so it can be resolved only
  // after the children are read.
  const std::string text = R"({"objects": [{"name": "Item", "id": 1,
      "components": [{"type": "Transform", "fields": {"localPosition": [1, 0, 0]}},
                     {"type": "SceneProbe", "fields": {"target": {"ref": 2}}}],
      "children": [{"name": "Icon", "id": 2}]}]})";
  ASSERT_EQ(SceneData::Instantiate(text, parent->transform(), made), "");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->transform()->parent(), parent->transform());
  // The written placement is local: the parent's 10 plus the item's 1 gives 11.
  EXPECT_EQ(made[0]->transform()->position(), (Vector3{11, 0, 0}));
  EXPECT_EQ(Take(), std::vector<std::string>{"Item:Awake"});

  const nlohmann::json written = SceneData::Write({made[0]});
  std::vector<GameObject*> again;
  ASSERT_EQ(SceneData::Instantiate(written.dump(), nullptr, again), "");
  ASSERT_EQ(again.size(), 1u);
  auto* probe = again[0]->GetComponent<SceneProbe>();
  // The reference must lead to the new tree's own Icon, not to the one it was written from.
  EXPECT_EQ(probe->target.get(), again[0]->transform()->Find("Icon")->gameObject());
  // Still 1 and not 11: the writer stores the local position, so the parent's offset isn't baked
  // in.
  EXPECT_EQ(again[0]->transform()->localPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(again[0]->scene(), SceneManager::GetActiveScene());

  std::vector<GameObject*> none;
  // Here "objects" is a number instead of an array. The call returns an error text and adds no
  // roots.
  EXPECT_NE(SceneData::Instantiate("{\"objects\": 1}", nullptr, none), "");
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace engine
