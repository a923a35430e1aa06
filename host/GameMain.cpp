// The boot controller: boots the scripts when it first updates and drives them every frame.
#include "host/GameMain.h"

#include <exception>

#include "delivery/AssetsManager.h"
#include "delivery/DImage.h"
#include "delivery/GameSprite.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/lua/CallFrame.h"
#include "scripting/AsyncLoader.h"
#include "scripting/LuaStateMgr.h"
#include "services/GameTime.h"
#include "services/NetConnMgr.h"

engine::lua::FunctionRef GameMain::updateFunc;
engine::lua::FunctionRef GameMain::onApplicationPause;
bool GameMain::inited = false;
bool GameMain::canUpdate = false;

namespace {

constexpr int kTargetFrameRate = 60;

// The instance that runs the frame step.
engine::Handle<GameMain> g_runner;

}  // namespace

void GameMain::SetUp() {
  if (!g_runner) g_runner = this;
  try {
    Boot();
  } catch (const std::exception& e) {
    // Also when the failure came before step 4: a failed boot never runs the scripts.
    canUpdate = false;
    engine::Log::Error(e.what(), gameObject());
  }
}

void GameMain::Boot() {
  AsyncLoader::Init();
  DImage::SetOnStartHandle(true);
  LuaStateMgr& lua = LuaStateMgr::Instance();
  if (inited) {
    lua.Dispose();
    lua.Init();
  } else {
    engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
    lua.Init();
    inited = true;
    DImage::InitRequestAtlasHandle();
  }
  canUpdate = false;
  engine::Application::set_targetFrameRate(kTargetFrameRate);
  GameSprite::Init();
  lua.DoFile("Lua/Definition.lua");
  lua.DoFile("Lua/Booter.lua");
  updateFunc = lua.GetFunction("GameApp.Update");
  onApplicationPause = lua.GetFunction("GameApp.OnApplicationPause");
  // The start handlers, made on first use and reused by every later boot.
  static const AssetsManager::SuccessHandler on_success = &GameMain::OnAssetsReady;
  static const AssetsManager::ErrorHandler on_error = &GameMain::OnAssetsFailed;
  AssetsManager::Initialize(on_success, on_error);
}

void GameMain::CallLuaUpdateFunc() {
  if (!updateFunc.alive()) return;
  engine::lua::CallFrame call = updateFunc.Begin();
  call.Push(GameTime::CurrentSecondsSinceEpoch());
  call.PCall(0);
  call.End();
}

bool GameMain::RunsFrameStep() const { return g_runner.get() == this; }

void GameMain::Update() {
  if (!RunsFrameStep()) return;
  // A script error in step 1 leaves this callback here: this frame's asset step and release
  // are skipped, the engine logs the error, and the next frame starts again at step 1.
  if (canUpdate) {
    NetConnMgr::OnUpdate();
    CallLuaUpdateFunc();
  }
  AssetsManager::Update();
  LuaStateMgr::Instance().Update();
}

void GameMain::OnApplicationPause(bool pauseStatus) {
  if (!RunsFrameStep()) return;
  if (onApplicationPause.alive()) onApplicationPause.Call(pauseStatus);
}

void GameMain::OnApplicationQuit() {
  if (!RunsFrameStep()) return;
  LuaStateMgr& lua = LuaStateMgr::Instance();
  // The rest of the quit runs whatever the script does: a connection's threads must not
  // outlive the quit.
  try {
    if (lua.luaState() != nullptr) lua.CallFunction("GameApp.OnApplicationQuit");
  } catch (const std::exception& e) {
    engine::Log::Error(e.what(), gameObject());
  }
  NetConnMgr::StartLogout();
  lua.Dispose();
  DImage::SetOnStartHandle(false);
  AssetsManager::UnloadAll();
}

void GameMain::OnAssetsReady() {
  // canUpdate only once "GameApp.Start" has returned; its error stays in this boot.
  try {
    LuaStateMgr::Instance().CallFunction("GameApp.Start");
    canUpdate = true;
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void GameMain::OnAssetsFailed(const std::string& error) {
  engine::Log::Error("assets manager init fail " + error);
}

void GameMain::ResetForTests() {
  updateFunc = {};
  onApplicationPause = {};
  inited = false;
  canUpdate = false;
  g_runner = nullptr;
}
