// Tests of the script host: the state's set-up, calls by name, and re-creation.
#include "scripting/LuaStateMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/lua/LuaTesting.h"
#include "scripting/ScriptStateFixture.h"

namespace {

using engine::LogLevel;

// Drives the single LuaStateMgr instance through its life: Init, running text and named functions,
// Update, Dispose. Each test calls Init first, because the fixture's Eval and state() throw while
// there is no state. The fixture disposes the state before and after every test, so no script
// globals carry over.
class LuaStateMgrTest : public ScriptStateFixture {
 protected:
  LuaStateMgr& mgr = LuaStateMgr::Instance();
};

TEST_F(LuaStateMgrTest, NativeModulesAreOpenAndCjsonNeedsNoFile) {
  mgr.Init();
  // No script file exists at all: require can only succeed from the loaded-modules table.
  EXPECT_TRUE(Eval<bool>("require('cjson') == package.loaded['cjson'] and type(package.loaded['cjson']) == 'table'"));
  // In lua-cjson the safe module returns nil and a message where the plain one raises, so the two
  // must be separate tables.
  EXPECT_TRUE(Eval<bool>("require('cjson.safe') ~= require('cjson')"));
  EXPECT_EQ(Eval<std::string>("require('cjson').encode({1, 2})"), "[1,2]");
  EXPECT_TRUE(Eval<bool>("type(struct) == 'table' and type(package.loaded['protobuf.c']) == 'table'"));
  // A balanced stack: neither Init nor the evaluations above may leave a value behind.
  EXPECT_EQ(lua_gettop(state().lua()), 0);
}

TEST_F(LuaStateMgrTest, MissingFunctionsAreSkippedByCallAndReportedByLookup) {
  mgr.Init();
  mgr.DoString("GameApp = {} calls = {} function GameApp.Two(a, b) calls[#calls + 1] = a .. b end");
  engine::ScopedLogCapture capture;
  mgr.CallFunction("GameApp.Missing");
  mgr.CallFunction("Nothing.At.All", std::string("x"));
  // A missing function is skipped silently even when the first part of its path is nil, while
  // GetFunction below logs one error and returns a dead reference.
  EXPECT_TRUE(capture.entries().empty());
  EXPECT_FALSE(mgr.GetFunction("GameApp.Missing").alive());
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameApp.Missing"));

  mgr.CallFunction("GameApp.Two", std::string("a"), 2);
  // Lua's ".." turns the number 2 into text, so "a2" shows that both arguments arrived, in order.
  EXPECT_EQ(Eval<std::string>("calls[1]"), "a2");
}

TEST_F(LuaStateMgrTest, ScriptErrorsComeBackWithTheirText) {
  mgr.Init();
  mgr.DoString("function Fail() error('boom') end");
  EXPECT_THROW(mgr.DoString("this is not lua"), engine::lua::ScriptError);
  try {
    mgr.CallFunction("Fail");
    FAIL() << "no error";
  } catch (const engine::lua::ScriptError& e) {
    // Searched for rather than compared, since Lua's error() puts the chunk position before the
    // message.
    EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos);
  }
  EXPECT_EQ(lua_gettop(state().lua()), 0);
}

TEST_F(LuaStateMgrTest, ReInitGivesAFreshStateAndKillsOldReferences) {
  mgr.Init();
  mgr.DoString("leftover = 1 function F() return 1 end");
  engine::lua::FunctionRef f = mgr.GetFunction("F");
  ASSERT_TRUE(f.alive());
  mgr.Init();  // disposes the old state first
  // The reference outlives its state, so it must report itself dead rather than reach into the
  // closed one.
  EXPECT_FALSE(f.alive());
  EXPECT_TRUE(Eval<bool>("leftover == nil"));
  mgr.Dispose();
  EXPECT_EQ(mgr.luaState(), nullptr);
  mgr.Dispose();  // nothing without a state
  mgr.Update();
  EXPECT_THROW(mgr.DoString("x = 1"), engine::lua::ScriptError);
  // Without a state the call throws, unlike a missing function in a live state, which is skipped.
  EXPECT_THROW(mgr.CallFunction("F"), engine::lua::ScriptError);
}

TEST_F(LuaStateMgrTest, UpdateFreesQueuedReleases) {
  mgr.Init();
  mgr.DoString("function F() end");
  engine::lua::FunctionRef f = mgr.GetFunction("F");
  f.ReleaseLater();
  // ReleaseLater only queues the reference; Update empties the queue.
  EXPECT_EQ(state().queued_releases(), 1u);
  mgr.Update();
  EXPECT_EQ(state().queued_releases(), 0u);
}

}  // namespace
