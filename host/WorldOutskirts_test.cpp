// The city outskirts driven by scripts through the helper they find by name: marches on the
// hand-driven clock with pauses on the test-set wall clock, route strips and river masks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WallClock.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "world/MarchArmy.h"
#include "world/MarchPath.h"

namespace {

// Builds a small scene and a Lua state for each test, then starts marches, routes and masks from
// Lua chunks and checks the resulting components from C++. SetUp leaves H, arrived, army and March
// as Lua globals, so chunks run later share them and the callback count can be read back with
// Eval. Two clocks matter: m_player->Step moves the frames on, while wall changes only where a
// test adds to it. Adding to wall between Pause(true) and Pause(false) is how a test lets time
// pass during a pause.
class WorldOutskirtsTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    engine::UiComponentTypes::RegisterAll();
    // The lambda captures this fixture, so TearDown has to take it out again before the fixture is
    // gone.
    engine::WallClock::Set([this] { return wall; });
    AddScene("Outskirts", R"({"objects": [
      {"name": "Army", "components": [{"type": "MarchArmy"}]},
      {"name": "Route", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [10, 20]}},
                                       {"type": "RawImage"}, {"type": "MarchPath"}]},
      {"name": "River", "components": [{"type": "MeshFilter"}]}]})");
    engine::SceneManager::LoadScene("Outskirts");
    Step();
    // River starts on the shared quad, which lets the mask test tell a private copy from a change
    // to the shared mesh.
    engine::GameObject::Find("River")->GetComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Quad());
    LuaStateMgr::Instance().Init();
    // Globals rather than locals, because each Run is a separate chunk. March takes total before
    // rate, while SetMarchArmy takes rate before total.
    Run(R"(
      H = Binding.GetType("CityOutHelper")
      arrived = 0
      army = Engine.GameObject.Find("Army")
      function March(total, rate)
        H.SetMarchArmy(army, Vector3.New(0, 0, 0), Vector3.New(40, 0, 0), 0, rate, total,
                       function() arrived = arrived + 1 end)
      end
    )");
  }
  void TearDown() override {
    engine::WallClock::Set(nullptr);
    ScriptHostFixture::TearDown();
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
  float ArmyX() { return engine::GameObject::Find("Army")->transform()->localPosition().x; }
  MarchArmy* Army() { return engine::GameObject::Find("Army")->GetComponent<MarchArmy>(); }

  double wall = 1.7e9;
};

TEST_F(WorldOutskirtsTest, TheHelperIsFoundByNameOnly) {
  EXPECT_TRUE(Eval<bool>("H ~= nil and CityOutHelper == nil"));
  EXPECT_TRUE(Eval<bool>("Binding.GetType('NoSuchType') == nil"));
}

TEST_F(WorldOutskirtsTest, AMarchStepsToItsDestinationAndCallsBackOnce) {
  Run("March(10, 3)");
  // 10 s at 3 s a step rounds up to 4 steps, so each covers 40 / 4 = 10 units.
  EXPECT_EQ(Army()->maxUpdateNum(), 4);
  // The fourth tick already reaches 40; the callback comes on the fifth, which moves nothing.
  const float expected[] = {10, 20, 30, 40, 40};
  for (int tick = 0; tick < 5; ++tick) {
    m_player->Step(3.0f);
    EXPECT_FLOAT_EQ(ArmyX(), expected[tick]) << "tick " << tick + 1;
    EXPECT_EQ(Eval<double>("arrived"), tick == 4 ? 1 : 0) << "tick " << tick + 1;
  }
  m_player->Step(3.0f);
  EXPECT_EQ(Eval<double>("arrived"), 1);

  // No time to march: the first tick arrives.
  Run("March(0, 1)");
  m_player->Step(1.0f);
  EXPECT_FLOAT_EQ(ArmyX(), 40);
  EXPECT_EQ(Eval<double>("arrived"), 2);
}

TEST_F(WorldOutskirtsTest, APauseCatchesUpOnTheWallClockAndStopsAtTheLastStep) {
  Run("March(20, 2)");  // 10 steps
  m_player->Step(2.0f);
  EXPECT_EQ(Army()->curUpdateNum(), 1);
  m_player->Pause(true);
  wall += 7;
  m_player->Pause(false);
  EXPECT_EQ(Army()->curUpdateNum(), 4);  // 7 s at 2 s a step adds 3
  m_player->Pause(false);                // a resume without a pause adds nothing
  EXPECT_EQ(Army()->curUpdateNum(), 4);
  m_player->Pause(true);
  // 1000 s would be 500 more steps, but the count is capped at the march's 10.
  wall += 1000;
  m_player->Pause(false);
  EXPECT_EQ(Army()->curUpdateNum(), 10);
  m_player->Step(2.0f);
  EXPECT_EQ(Eval<double>("arrived"), 1);
}

// Many marches keep the timed calls' rules: at most one tick a frame, a march started by an
// arrival waits for the next frame, a destroyed army drops out without disturbing the rest,
// and a transform replaced mid-march is the one moved.
TEST_F(WorldOutskirtsTest, ManyMarchesTickOnTheTimedCallsRules) {
  for (const char* name : {"A", "B", "C", "D"}) engine::GameObject::Create(name)->AddComponent<MarchArmy>();
  // B is scheduled before A, so in frame 3 it still makes its third step before A's callback
  // restarts it. A has 2 steps of 5 and arrives on its third tick. D has 10 / 0.25 = 40 steps of 1
  // unit and a delay of 1.5 s, so frame 1 leaves it at 0.
  Run(R"(
    local function go(name) return Engine.GameObject.Find(name) end
    H.SetMarchArmy(go("B"), Vector3.New(0, 0, 0), Vector3.New(100, 0, 0), 0, 1, 100, nil)
    H.SetMarchArmy(go("A"), Vector3.New(0, 0, 0), Vector3.New(10, 0, 0), 0, 1, 2, function()
      arrived = arrived + 1
      H.SetMarchArmy(go("B"), Vector3.New(0, 0, 0), Vector3.New(0, 50, 0), 0, 1, 5, nil)
    end)
    H.SetMarchArmy(go("C"), Vector3.New(0, 0, 0), Vector3.New(100, 0, 0), 0, 1, 100, nil)
    H.SetMarchArmy(go("D"), Vector3.New(0, 0, 0), Vector3.New(40, 0, 0), 1.5, 0.25, 10, nil)
  )");
  auto pos = [](const char* name) { return engine::GameObject::Find(name)->transform()->localPosition(); };
  struct Frame {
    float a, b_x, b_y, c, d;
  };
  // B's restart replaces its old march: x goes back to 0 and y climbs by 50 / 5 = 10 a frame.
  const Frame frames[] = {
      {5, 1, 0, 1, 0},    // D waits for its first call
      {10, 2, 0, 2, 1},   // one tick a frame for D, whatever its rate
      {10, 3, 0, 3, 2},   // A arrives and restarts B, which waits for the next frame
      {10, 0, 10, 3, 3},  // C went between the frames
      {10, 0, 20, 3, 4},  // D's transform was replaced
  };
  for (int f = 0; f < 5; ++f) {
    // Both changes are made before the step, so that same tick already has to run without C, or
    // move D's new transform.
    if (f == 3) engine::Object::DestroyImmediate(engine::GameObject::Find("C"));
    if (f == 4) engine::GameObject::Find("D")->AddComponent<engine::RectTransform>();
    m_player->Step(1.0f);
    const Frame& want = frames[f];
    EXPECT_FLOAT_EQ(pos("A").x, want.a) << "frame " << f + 1;
    EXPECT_FLOAT_EQ(pos("B").x, want.b_x) << "frame " << f + 1;
    EXPECT_FLOAT_EQ(pos("B").y, want.b_y) << "frame " << f + 1;
    // From the fourth frame C no longer exists, so pos would have no object to read.
    if (f < 3) {
      EXPECT_FLOAT_EQ(pos("C").x, want.c) << "frame " << f + 1;
    }
    EXPECT_FLOAT_EQ(pos("D").x, want.d) << "frame " << f + 1;
  }
  EXPECT_EQ(Eval<double>("arrived"), 1);
  EXPECT_EQ(engine::GameObject::Find("D")->GetComponent<MarchArmy>()->curUpdateNum(), 4);
}

TEST_F(WorldOutskirtsTest, ABadRateIsRefusedAndChangesNothing) {
  engine::ScopedLogCapture log;
  // The refusal comes before any march is set up: the step count stays 0 and the next tick moves
  // nothing.
  Run("March(10, 0)");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "repeatRate"));
  m_player->Step(1.0f);
  EXPECT_FLOAT_EQ(ArmyX(), 0);
  EXPECT_EQ(Army()->maxUpdateNum(), 0);
}

TEST_F(WorldOutskirtsTest, ARouteGrowsByWholeUnitsAndScrollsItsTexture) {
  Run(R"(route = Engine.GameObject.Find("Route")
         H.SetMarchPath(route, Vector3.New(0, 0, 0), Vector3.New(0, 1000, 0), 100, 0.1, 0.1, false))");
  auto* path = engine::GameObject::Find("Route")->GetComponent<MarchPath>();
  auto* rt = dynamic_cast<engine::RectTransform*>(path->transform());
  auto* raw = path->gameObject()->GetComponent<engine::RawImage>();
  // A length of 1000 over a unit width of 100 gives 10 units.
  EXPECT_EQ(path->totalUnitNumber(), 10);
  EXPECT_EQ(path->unitIncrement(), 2);
  // One unit shows before the first tick. With the pivot at the left edge and a turn of 90
  // degrees, the strip grows from the start point towards the target.
  EXPECT_FLOAT_EQ(rt->rect().width, 100);
  EXPECT_NEAR(path->transform()->localEulerAngles().z, 90, 1e-3);
  EXPECT_FLOAT_EQ(rt->pivot().x, 0);
  // Each tick adds 2 to the first unit; the fifth would give 11 and is held at the total of 10.
  const int expected_units[] = {3, 5, 7, 9, 10, 10};
  for (int tick = 0; tick < 6; ++tick) {
    m_player->Step(0.1f);
    EXPECT_EQ(path->curUnitNumber(), expected_units[tick]) << "tick " << tick + 1;
  }
  EXPECT_FLOAT_EQ(rt->rect().width, 1000);
  // The texture repeats once per unit, so a longer strip shows more repeats instead of a stretched
  // image.
  EXPECT_FLOAT_EQ(raw->uvRect().width, 10);
  EXPECT_NEAR(raw->uvRect().x, 0.4f, 1e-4);  // 6 ticks of 0.1 down from 0, wrapped once

  engine::ScopedLogCapture log;
  Run("H.SetMarchPath(route, Vector3.New(0, 0, 0), Vector3.New(5, 0, 0), 0, 0.1, 0.1, true)");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unitWidth 0"));
  // The refused call leaves the former route's total in place.
  EXPECT_EQ(path->totalUnitNumber(), 10);
}

TEST_F(WorldOutskirtsTest, RiverMasksColourEveryVertexAndFailuresAreLogged) {
  Run(R"(H.SetWaterMaskIndex(Engine.GameObject.Find("River"), 6))");
  auto* filter = engine::GameObject::Find("River")->GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter->mesh(), engine::Mesh::Quad());  // its own copy
  for (const engine::Color& c : filter->mesh()->colors()) {
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
  }
  // The shared quad must not take the mask: it has no colours, or a first one whose g is not 0.5.
  EXPECT_TRUE(engine::Mesh::Quad()->colors().empty() || engine::Mesh::Quad()->colors()[0].g != 0.5f);
  engine::ScopedLogCapture log;
  Run(R"(H.SetWaterMaskIndex(Engine.GameObject.Find("Army"), 0))");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception: SetWaterMaskIndex: 'Army' has no mesh"));
}

}  // namespace
