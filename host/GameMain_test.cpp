// Tests of the boot controller through real boot scripts, real scenes and the frame player:
// first and later boots, the frame step, its failures, pause and quit.
#include "host/GameMain.h"

#include <gtest/gtest.h>

#include "delivery/AssetsManager.h"
#include "delivery/DImage.h"
#include "delivery/GameSprite.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "host/ScriptHostFixture.h"
#include "host/TimelineLuaBridge.h"
#include "scripting/AsyncLoader.h"
#include "services/GameTime.h"
#include "services/NetConnMgr.h"

namespace {

using engine::LogLevel;

// A GameApp that records what the host calls, in the global table `trace`, and can be told
// to fail.
constexpr const char* kBooter = R"lua(
  trace = {start = 0, update = 0, pause = {}, quit = 0}
  fail = {}
  GameApp = {}
  function GameApp.Start()
    trace.start = trace.start + 1
    if fail.start then error('start failed') end
  end
  function GameApp.Update(now)
    trace.update = trace.update + 1
    trace.now = now
    if fail.update then fail.update = false error('update failed') end
  end
  function GameApp.OnApplicationPause(paused) trace.pause[#trace.pause + 1] = paused end
  function GameApp.OnApplicationQuit()
    Logger.Log('quit called')
    if fail.quit then error('quit failed') end
  end
  SceneCV2 = {}
  function SceneCV2.OnTimelineCallback(text) trace.timeline = text end
)lua";

// Boots GameMain from scene data with a scripted GameApp, steps the frame player and compares what
// the scripts recorded in trace with the host's own counters. Boot loads a scene and runs one
// frame, in which GameMain boots and the asset layer reports, so GameApp.Start has normally run
// when it returns; updates begin with the next frame. Counters such as pumpCount run on across
// boots, so tests read them first and compare differences. The trace table belongs to the script
// state and starts from zero at every boot.
class GameMainTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    WritePackaged("Lua/Definition.lua", "defined = true");
    WritePackaged("Lua/Booter.lua", kBooter);
    AddScene("SceneLogin", BootSceneJson());
    // Only the first sound child is present here, so a later boot that took its sounds from this
    // scene would lose the fourth slot.
    AddScene("SceneWorld", BootSceneJson({"gameSoundEffect1"}));
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Boot(const std::string& scene = "SceneLogin") {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    Step();
  }
  int Starts() { return Eval<int>("trace.start"); }
  int Updates() { return Eval<int>("trace.update"); }
};

TEST_F(GameMainTest, FirstBootTakesOverTheRootObject) {
  engine::ScopedLogCapture capture;
  const int sprite_inits = GameSprite::initCount();
  Boot();
  engine::GameObject* root = AsyncLoader::lastObject.get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "AppGlobalMgr");
  // The root is the scene's own FerruleApp under a new name, so nothing answers to the old one.
  EXPECT_EQ(engine::GameObject::Find("FerruleApp"), nullptr);
  ASSERT_NE(AsyncLoader::Instance(), nullptr);
  EXPECT_EQ(AsyncLoader::Instance()->gameObject(), root);
  // Slots count from 0 and child names from 1: slot 2 holds gameSoundEffect3.
  for (int slot = 0; slot < 4; ++slot) {
    engine::AudioSource* source = AsyncLoader::gameSoundEffects[static_cast<size_t>(slot)].get();
    ASSERT_NE(source, nullptr) << slot;
    EXPECT_EQ(source->gameObject()->name(), "gameSoundEffect" + std::to_string(slot + 1));
  }
  EXPECT_TRUE(GameMain::inited);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_TRUE(DImage::runningHandleInstalled());
  EXPECT_TRUE(DImage::atlasHandleInstalled());
  EXPECT_EQ(GameSprite::initCount(), sprite_inits + 1);
  // The packaged Definition.lua sets this global, so the file ran in the very state the test
  // reads.
  EXPECT_TRUE(Eval<bool>("defined"));
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());

  // The root object survives the next scene load, routines on it too.
  AddScene("SceneEmpty", R"({"objects": []})");
  ASSERT_TRUE(engine::SceneManager::LoadScene("SceneEmpty"));
  Step();
  EXPECT_EQ(AsyncLoader::lastObject.get(), root);
}

TEST_F(GameMainTest, SoundChildrenFillOnlyTheirSlots) {
  // In scene order: a name that fits, a digit beyond the four slots, a name without a digit, and
  // the first name again.
  AddScene("SceneOdd", BootSceneJson({"gameSoundEffect2", "gameSoundEffect7", "gameSoundEffect", "gameSoundEffect2"}));
  engine::ScopedLogCapture capture;
  Boot("SceneOdd");
  EXPECT_EQ(AsyncLoader::gameSoundEffects[0].get(), nullptr);
  ASSERT_NE(AsyncLoader::gameSoundEffects[1].get(), nullptr);
  // The later child of one digit wins.
  engine::Transform* root = AsyncLoader::lastObject->transform();
  // Children count from 0, so child 3 is the second gameSoundEffect2; both belong in slot 1.
  EXPECT_EQ(AsyncLoader::gameSoundEffects[1]->gameObject(), root->GetChild(3)->gameObject());
  EXPECT_EQ(AsyncLoader::gameSoundEffects[2].get(), nullptr);
  EXPECT_EQ(AsyncLoader::gameSoundEffects[3].get(), nullptr);
  const auto warnings = capture.Lines(LogLevel::Warning);
  // Only the two names that fit no slot are reported, in scene order. The repeated name replaces
  // the earlier one without a warning.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"gameSoundEffect7\""), std::string::npos);
  // The closing quote is part of the search, so a longer name such as gameSoundEffect7 cannot
  // match.
  EXPECT_NE(warnings[1].find("\"gameSoundEffect\""), std::string::npos);
}

TEST_F(GameMainTest, WithoutFerruleAppAnEmptyRootStandsIn) {
  AddScene("SceneBare", R"({"objects": [{"name": "Boot", "components": [{"type": "GameMain"}]}]})");
  engine::ScopedLogCapture capture;
  Boot("SceneBare");
  // The missing object costs one error, but the boot goes on with a root made for it.
  ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("FerruleApp"), std::string::npos);
  ASSERT_NE(AsyncLoader::lastObject.get(), nullptr);
  EXPECT_EQ(AsyncLoader::lastObject->name(), "AppGlobalMgr");
  EXPECT_NE(AsyncLoader::Instance(), nullptr);
  for (const auto& slot : AsyncLoader::gameSoundEffects) EXPECT_EQ(slot.get(), nullptr);
  Step();
  EXPECT_EQ(Starts(), 1);
  // Start already ran in the boot frame, so the single Step after it gives exactly one update.
  EXPECT_EQ(Updates(), 1);
}

TEST_F(GameMainTest, StartRunsInTheAssetStepAndUpdateFromTheNextFrame) {
  const long pumps = NetConnMgr::pumpCount();
  Boot();
  // Frame 1: the boot, then the asset layer's success inside its update: "GameApp.Start".
  EXPECT_EQ(Starts(), 1);
  // The frame step tests canUpdate before it runs the asset step, and Start sets the flag inside
  // the asset step. The flag therefore comes too late for this frame's pump and update.
  EXPECT_EQ(Updates(), 0);
  EXPECT_EQ(NetConnMgr::pumpCount(), pumps);
  EXPECT_TRUE(GameMain::canUpdate);
  Step(3);
  EXPECT_EQ(Starts(), 1);
  EXPECT_EQ(Updates(), 3);
  // The pump and the script update sit behind the same flag, so both rise by 3.
  EXPECT_EQ(NetConnMgr::pumpCount(), pumps + 3);
}

TEST_F(GameMainTest, UpdateGetsTheServerCorrectedTime) {
  Boot();
  GameTime::SetCurrentServerTime(2000000000, 250000, 0);
  Step();
  const double now = Eval<double>("trace.now");
  EXPECT_NEAR(now, GameTime::CurrentSecondsSinceEpoch(), 5.0);
  // The 250000 microseconds make up the .25. The tolerance of 5 seconds allows for the clock
  // running on between the calls.
  EXPECT_NEAR(now, 2000000000.25, 5.0);
  // Near 2000000000 neighbouring floats are 128 apart. The whole number happens to be a float, but
  // the same number with a fraction is not, so a time that had passed through a float would equal
  // its own cast and fail here.
  EXPECT_NE(now, static_cast<double>(static_cast<float>(now)));  // a double, not a float
}

TEST_F(GameMainTest, LaterBootKeepsTheRootAndMakesANewState) {
  Boot();
  Step();
  AppAsyncLoader* host = AsyncLoader::Instance();
  engine::AudioSource* first_sound = AsyncLoader::gameSoundEffects[0].get();
  engine::AudioSource* fourth_sound = AsyncLoader::gameSoundEffects[3].get();
  // The copy is needed because the next boot overwrites updateFunc; through it the test can see
  // that disposing of the old state ended its functions.
  engine::lua::FunctionRef old_update = GameMain::updateFunc;
  // Neither boot file sets this global, so finding it after the next boot would mean that the old
  // state was still in use.
  LuaStateMgr::Instance().DoString("leftover = true");
  const long pumps = NetConnMgr::pumpCount();
  const long asset_steps = AssetsManager::updateCount();

  Boot("SceneWorld");
  // The new scene's "FerruleApp" goes at the end of the boot's frame.
  EXPECT_EQ(engine::GameObject::Find("FerruleApp"), nullptr);
  EXPECT_EQ(AsyncLoader::Instance(), host);
  // The same sources as before, the fourth too, although the new scene brings only a first one:
  // the persistent root keeps its own.
  EXPECT_EQ(AsyncLoader::gameSoundEffects[0].get(), first_sound);
  EXPECT_EQ(AsyncLoader::gameSoundEffects[3].get(), fourth_sound);
  EXPECT_FALSE(old_update.alive());
  EXPECT_TRUE(GameMain::updateFunc.alive());
  EXPECT_TRUE(Eval<bool>("leftover == nil"));
  EXPECT_EQ(Starts(), 1);  // the new state's count
  // Exactly one instance ran the boot frame's step, after the new boot had reset canUpdate.
  EXPECT_EQ(AssetsManager::updateCount(), asset_steps + 1);
  // The first boot had left canUpdate true, so a frame step that ran before the new boot cleared
  // it would have pumped once.
  EXPECT_EQ(NetConnMgr::pumpCount(), pumps);
  Step();
  EXPECT_EQ(Updates(), 1);
  EXPECT_EQ(NetConnMgr::pumpCount(), pumps + 1);
  EXPECT_EQ(AssetsManager::updateCount(), asset_steps + 2);
}

// A later scene may carry GameMain on an object of its own beside "FerruleApp": that
// object stays, the copy of "FerruleApp" goes, and the frame step still runs once a frame.
TEST_F(GameMainTest, LaterBootWithGameMainBesideFerruleApp) {
  Boot();
  Step();
  engine::GameObject* root = AsyncLoader::lastObject.get();
  AddScene("SceneSplit", R"({"objects": [{"name": "FerruleApp"},
                                        {"name": "Boot", "components": [{"type": "GameMain"}]}]})");
  engine::ScopedLogCapture capture;
  Boot("SceneSplit");
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());
  EXPECT_EQ(AsyncLoader::lastObject.get(), root);
  EXPECT_EQ(engine::GameObject::Find("FerruleApp"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Boot"), nullptr);
  EXPECT_EQ(Starts(), 1);
  const long pumps = NetConnMgr::pumpCount();
  const long asset_steps = AssetsManager::updateCount();
  // Two GameMain instances are alive now, one on the kept root and one on Boot. RunsFrameStep lets
  // only the first through, so two frames give 2 of each count and not 4.
  Step(2);
  EXPECT_EQ(Updates(), 2);
  EXPECT_EQ(NetConnMgr::pumpCount(), pumps + 2);
  EXPECT_EQ(AssetsManager::updateCount(), asset_steps + 2);
}

// A later boot whose "Lua/Definition.lua" fails: the error is logged, the new state runs
// nothing, the old state's functions are dead, and the frame goes on without the scripts.
TEST_F(GameMainTest, ADefinitionErrorAtALaterBootStopsThatBoot) {
  Boot();
  Step();
  engine::lua::FunctionRef old_update = GameMain::updateFunc;
  // The patched file is the one the boot reads, although the packaged one is still there. The
  // error stands on its second line, which the message must name, and the first line leaves a mark
  // that the script got that far.
  WritePatched("Lua/Definition.lua", "defined = true\nerror('definition broke')");
  engine::ScopedLogCapture capture;
  Boot("SceneWorld");
  ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("Lua/Definition.lua:2: definition broke"), std::string::npos);
  EXPECT_FALSE(GameMain::canUpdate);
  EXPECT_FALSE(old_update.alive());
  // Definition.lua ran up to its error, and Booter.lua, which comes after it and would create
  // GameApp, was never reached.
  EXPECT_TRUE(Eval<bool>("defined and GameApp == nil"));
  const long asset_steps = AssetsManager::updateCount();
  Step(2);
  EXPECT_EQ(AssetsManager::updateCount(), asset_steps + 2);
  // With canUpdate false the two frames do not touch the scripts, so the first error stays the
  // only one.
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
}

// "FerruleApp" under another object would not survive a scene load: it is named in an
// error and moved to the root, so the game goes on updating after the next load.
TEST_F(GameMainTest, AFerruleAppThatIsNoRootIsReportedAndMoved) {
  AddScene("SceneNested", R"({"objects": [{"name": "Holder", "children": [
      {"name": "FerruleApp", "components": [{"type": "GameMain"}]}]}]})");
  engine::ScopedLogCapture capture;
  Boot("SceneNested");
  const auto errors = capture.Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"FerruleApp\" is not a root object"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"Holder\""), std::string::npos) << errors[0];
  engine::GameObject* root = AsyncLoader::lastObject.get();
  ASSERT_NE(root, nullptr);
  // A null parent marks a root object, and the empty scene loaded next shows that the object now
  // outlives its scene.
  EXPECT_EQ(root->transform()->parent(), nullptr);
  AddScene("SceneEmpty", R"({"objects": []})");
  ASSERT_TRUE(engine::SceneManager::LoadScene("SceneEmpty"));
  Step(2);
  EXPECT_EQ(AsyncLoader::lastObject.get(), root);
  // Both frames after the load count, so the GameMain on the moved object still runs the step.
  EXPECT_EQ(Updates(), 2);
}

TEST_F(GameMainTest, AssetStartErrorStopsTheScriptsButNotTheAssetStep) {
  // Must come before Boot, because the asset layer reports within the boot frame.
  AssetsManager::SimulateStartError("no manifest");
  const long pumps = NetConnMgr::pumpCount();
  engine::ScopedLogCapture capture;
  Boot();
  // Read after the boot frame, so the difference below covers just the two frames that follow.
  const long asset_steps = AssetsManager::updateCount();
  Step(2);
  // Comparing the whole list shows both the text that OnAssetsFailed puts in front of the error
  // and that nothing else was logged.
  EXPECT_EQ(capture.Lines(LogLevel::Error), (std::vector<std::string>{"assets manager init fail no manifest"}));
  EXPECT_EQ(Starts(), 0);
  EXPECT_EQ(Updates(), 0);
  EXPECT_EQ(NetConnMgr::pumpCount(), pumps);
  // The asset step lies outside the canUpdate check, so it goes on while the scripts stand still.
  EXPECT_EQ(AssetsManager::updateCount(), asset_steps + 2);
  EXPECT_FALSE(GameMain::canUpdate);
}

TEST_F(GameMainTest, AnUpdateErrorSkipsThatFramesAssetStepOnly) {
  Boot();
  Step();
  // The script clears this flag before it raises the error, so exactly one update fails.
  LuaStateMgr::Instance().DoString("fail.update = true");
  engine::lua::FunctionRef dropped = LuaStateMgr::Instance().GetFunction("GameApp.Start");
  // Leaves one release in the queue as a marker: it goes only when a frame reaches the last call
  // of the step, LuaStateMgr's Update.
  dropped.ReleaseLater();
  const long asset_steps = AssetsManager::updateCount();
  engine::ScopedLogCapture capture;
  Step();
  // The failing call is counted too, since the script adds to trace.update before it raises: one
  // from the earlier Step and one from this.
  EXPECT_EQ(Updates(), 2);
  ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("update failed"), std::string::npos);
  // The error leaves GameMain::Update ahead of the asset step and the release queue, so neither
  // count has moved.
  EXPECT_EQ(AssetsManager::updateCount(), asset_steps);
  EXPECT_EQ(state().queued_releases(), 1u);
  Step();
  EXPECT_EQ(Updates(), 3);
  EXPECT_EQ(AssetsManager::updateCount(), asset_steps + 1);
  // The next complete frame catches up on the release that was skipped.
  EXPECT_EQ(state().queued_releases(), 0u);
}

TEST_F(GameMainTest, AStartErrorIsLoggedAndTheGameNeverUpdates) {
  // Start runs inside the boot frame, before a test could set the flag from outside, so
  // Definition.lua sets it in advance.
  WritePackaged("Lua/Definition.lua", "fail = {start = true}");
  // Booter.lua runs second and would reset the table, so its line is cut out. The 9 is the length
  // of the text "fail = {}".
  WritePackaged("Lua/Booter.lua", std::string(kBooter).replace(std::string(kBooter).find("fail = {}"), 9, ""));
  engine::ScopedLogCapture capture;
  Boot();
  Step(2);
  // The call is counted before its error, and it stays at 1 because later frames do not try Start
  // again.
  EXPECT_EQ(Starts(), 1);
  EXPECT_EQ(Updates(), 0);
  EXPECT_FALSE(GameMain::canUpdate);
  ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("start failed"), std::string::npos);
}

TEST_F(GameMainTest, AMissingBootFileIsLoggedAndTheBootStops) {
  // Removed after SetUp wrote it and before Boot reads it. Definition.lua stays, which is why the
  // global it sets is still found below.
  std::filesystem::remove(m_root / "Data" / "Resources" / "LuaFiles" / "Lua" / "Booter.lua");
  engine::ScopedLogCapture capture;
  Boot();
  Step(2);
  ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("no file 'LuaFiles/Lua/Booter.lua'"), std::string::npos);
  EXPECT_FALSE(GameMain::canUpdate);
  EXPECT_TRUE(Eval<bool>("defined and GameApp == nil"));
  // The boot stopped at the missing file, ahead of the GetFunction calls, so this reference was
  // never filled.
  EXPECT_FALSE(GameMain::updateFunc.alive());
}

TEST_F(GameMainTest, PauseCallsThePauseFunctionOnlyWhenDefined) {
  Boot();
  m_player->Pause(true);
  m_player->Pause(false);
  // The player passes a pause on at once, without a Step, and both values arrive in order as
  // booleans.
  EXPECT_EQ(Eval<std::string>("tostring(trace.pause[1]) .. ' ' .. tostring(trace.pause[2])"), "true false");

  // A GameApp without functions: the later boot looks up the pause function and gets a reference
  // that is not alive.
  WritePackaged("Lua/Booter.lua", "GameApp = {}");
  engine::ScopedLogCapture capture;
  Boot("SceneWorld");
  ASSERT_FALSE(GameMain::onApplicationPause.alive());
  // This boot may log errors of its own, as GameApp.Start is missing too. They are cleared so that
  // only the pause is judged.
  capture.Clear();
  m_player->Pause(true);
  EXPECT_TRUE(capture.entries().empty());
}

// The quit's steps as seen from the scripts: at the quit call, and while the state closes
// (a finalizer runs inside it), then after the quit.
TEST_F(GameMainTest, QuitCallsTheScriptsFirstAndUnloadsLast) {
  Boot();
  // newproxy(true) makes a userdata with a metatable of its own. The global keeps it reachable, so
  // its finalizer waits until the state closes and marks that moment in the log.
  LuaStateMgr::Instance().DoString(R"lua(
    closing = newproxy(true)
    getmetatable(closing).__gc = function() Logger.Log('state closing') end
  )lua");
  const long logouts = NetConnMgr::logoutCount();
  const long unloads = AssetsManager::unloadCount();
  std::vector<std::string> seen;
  auto record = [&](const std::string& when) {
    seen.push_back(when + ":" + (LuaStateMgr::Instance().luaState() ? " state" : "") +
                   (NetConnMgr::logoutCount() == logouts ? " connected" : " logged-out") +
                   (DImage::runningHandleInstalled() ? " running-handle" : "") +
                   (AssetsManager::unloadCount() == unloads ? " loaded" : " unloaded"));
  };
  // The sink runs within the log call, so record sees the host as it is at that moment and not as
  // it is after the quit.
  const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
    if (e.text == "quit called") record("quit");
    if (e.text == "state closing") record("close");
  });
  m_player->Quit();
  // The sink refers to locals of this test, so it must be gone before they are.
  engine::Log::RemoveSink(sink);
  record("after");
  // This is the order of OnApplicationQuit: script call, logout, Dispose, handle off, unload. In
  // the close entry luaState() is already null while the finalizer still runs inside the closing
  // state.
  EXPECT_EQ(seen, (std::vector<std::string>{"quit: state connected running-handle loaded",
                                            "close: logged-out running-handle loaded",
                                            "after: logged-out unloaded"}));
  EXPECT_EQ(NetConnMgr::logoutCount(), logouts + 1);
  EXPECT_EQ(AssetsManager::unloadCount(), unloads + 1);
}

TEST_F(GameMainTest, AQuitErrorStillRunsTheRestOfTheQuit) {
  Boot();
  LuaStateMgr::Instance().DoString("fail.quit = true");
  const long logouts = NetConnMgr::logoutCount();
  const long unloads = AssetsManager::unloadCount();
  engine::ScopedLogCapture capture;
  m_player->Quit();
  ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("quit failed"), std::string::npos);
  // The catch surrounds only the script call, so logout, Dispose and unload still happen, each of
  // them once.
  EXPECT_EQ(NetConnMgr::logoutCount(), logouts + 1);
  EXPECT_EQ(LuaStateMgr::Instance().luaState(), nullptr);
  EXPECT_EQ(AssetsManager::unloadCount(), unloads + 1);
}

TEST_F(GameMainTest, TimelineEventsReachTheScripts) {
  AddScene("SceneCV2", R"({"objects": [{"name": "FerruleApp", "components": [{"type": "GameMain"}]},
                                       {"name": "Cutscene", "components": [{"type": "TimelineLuaBridge"}]}]})");
  Boot("SceneCV2");
  engine::GameObject* cutscene = engine::GameObject::Find("Cutscene");
  ASSERT_NE(cutscene, nullptr);
  // The method is found by its name and gets the text as its argument, which the script then
  // stores in trace.timeline.
  EXPECT_TRUE(cutscene->SendMessage("CallLuaFunc", "intro_end"));
  EXPECT_EQ(Eval<std::string>("trace.timeline"), "intro_end");
  LuaStateMgr::Instance().DoString("SceneCV2 = nil");
  engine::ScopedLogCapture capture;
  // With the table SceneCV2 gone the event is dropped without any log entry.
  cutscene->GetComponent<TimelineLuaBridge>()->CallLuaFunc("ignored");
  EXPECT_TRUE(capture.entries().empty());
}

// The bundled sample install's boot scene boots with its own scripts.
TEST_F(GameMainTest, TheSampleInstallBootsAndLogsItsUpdates) {
  const std::filesystem::path sample =
      std::filesystem::path(FERRULE_TESTDATA).parent_path().parent_path() / "sample" / "Data";
  // Only the data path points to the sample; the other two stay under this test's own root.
  engine::Application::Configure({sample.string(), (m_root / "StreamingAssets").string(),
                                  (m_root / "persistent").string()});
  engine::SceneManager::SetSceneSource(nullptr);  // the install's own scene files
  engine::ScopedLogCapture capture;
  ASSERT_TRUE(engine::SceneManager::LoadScene("SceneLogin"));
  // The first frame boots and the other 30 run one update each, which is why the log must reach
  // frame 30.
  Step(31);
  m_player->Quit();
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "GameApp.Update: frame 30,"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "GameApp.OnApplicationQuit after 30 updates"));
}

}  // namespace
