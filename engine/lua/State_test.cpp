// Tests of the script state: references, releases, calls and errors.
#include "engine/lua/State.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/lua/Interrupt.h"
#include "engine/lua/LuaTesting.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

// The members are built in this order, so L is read from a live state. L is a plain copy: after
// state.Close() it dangles, while state.lua() returns nullptr.
class StateTest : public ::testing::Test {
 protected:
  State state;
  lua_State* L = state.lua();
};

std::atomic<bool> g_script_busy{false};
// A lua_CFunction is a bare function pointer and cannot capture, so the flag it sets is global; it
// is atomic because the signaller thread polls it.
int MarkBusy(lua_State*) {
  g_script_busy.store(true);
  return 0;
}

TEST_F(StateTest, AStopRequestEndsABusyScriptAtItsNextHook) {
  lua_register(state.lua(), "mark_busy", MarkBusy);
  // Interpreted loops reach the hook; a loop compiled into machine code would not (see
  // Interrupt.h), so the JIT is off for these.
  for (const char* busy : {"local function spin() mark_busy() while true do mark_busy() end end "
                           "jit.off(spin, true) spin()",
                           "jit.off() mark_busy() local n = 0 while true do n = n + 1 end"}) {
    SCOPED_TRACE(busy);
    g_script_busy.store(false);
    // The request waits until the script reports that it is running. The wait is bounded at 10000
    // sleeps of 1 ms, so a script that fails before mark_busy() still lets the thread end and
    // join() return.
    std::thread signaller([] {
      for (int i = 0; i < 10000 && !g_script_busy.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      RequestInterrupt();
    });
    const std::string error = ErrorOf(state, busy);
    // Joined before the flag is checked and cleared: a request arriving after ClearInterrupt()
    // would hit the scripts that follow.
    signaller.join();
    EXPECT_NE(error.find("interrupted by a stop request"), std::string::npos) << error;
    EXPECT_TRUE(InterruptRequested());
    ClearInterrupt();
    // The second script turns the JIT off for the whole state, not just for one function as the
    // first does.
    state.DoString("jit.on()");
    EXPECT_EQ(Eval<int>(state, "(function() local n = 0 for i = 1, 100000 do n = n + 1 end return n end)()"),
              100000);  // the quit step's scripts run as usual
  }
}

TEST_F(StateTest, EveryStateHasItsOwnGeneration) {
  State other;
  EXPECT_NE(state.generation(), other.generation());
  EXPECT_EQ(State::From(L), &state);
}

TEST_F(StateTest, ReferencesOfAClosedStateAreInert) {
  state.DoString("function f(a) return a end; t = {}");
  FunctionRef f = state.GetFunction("f");
  lua_getglobal(L, "t");
  TableRef t = TableRef::FromStack(L, -1);
  lua_pop(L, 1);
  ASSERT_TRUE(f.alive());
  ASSERT_TRUE(t.alive());

  // Close() clears the anchor's L before lua_close, and the references look there. The fixture's
  // own L must not be used from here on.
  state.Close();
  EXPECT_FALSE(f.alive());
  EXPECT_FALSE(t.alive());
  EXPECT_TRUE(f == nullptr);
  EXPECT_EQ(f.lua(), nullptr);

  ScopedLogCapture capture;
  // A typed call through a dead reference does not throw: it logs an error and yields 0.
  EXPECT_EQ(f.Invoke<int>(5), 0);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  f.Call();
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);  // one line per skipped call
  f.Release();
  // Once the state is closed QueueRelease drops what it is given, so the queue stays empty.
  t.ReleaseLater();
  f.Release();
  EXPECT_EQ(state.queued_releases(), 0u);
}

TEST_F(StateTest, DoubleReleaseCannotCorruptTheFreeList) {
  state.DoString("function one() return 1 end function two() return 2 end function three() return 3 end");
  FunctionRef a = state.GetFunction("one");
  FunctionRef b = a;  // a second count on the same slot
  const int slot = a.ref();
  EXPECT_EQ(a.use_count(), 2);

  a.Release();
  // Were this to count again, the count would go 2, 1, 0 and free the slot while b still uses it.
  a.Release();  // this holder has nothing left to give back
  EXPECT_TRUE(b.alive());
  EXPECT_EQ(b.Invoke<int>(), 1);
  b.Release();
  b.Release();

  // Had the slot been freed twice, both new references would land on it.
  FunctionRef c = state.GetFunction("two");
  FunctionRef d = state.GetFunction("three");
  EXPECT_NE(c.ref(), d.ref());
  EXPECT_EQ(c.Invoke<int>(), 2);
  EXPECT_EQ(d.Invoke<int>(), 3);
  EXPECT_TRUE(c.ref() == slot || d.ref() == slot);  // the freed slot is reused once
}

TEST_F(StateTest, DeferredReleasesAreFreedByProcessReleases) {
  state.DoString("function f() return 7 end");
  FunctionRef f = state.GetFunction("f");
  // Read before ReleaseLater(), which leaves f empty; the number is what lets the test look into
  // the registry directly.
  const int slot = f.ref();
  f.ReleaseLater();
  EXPECT_FALSE(f.alive());
  EXPECT_EQ(state.queued_releases(), 1u);
  lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
  EXPECT_EQ(lua_type(L, -1), LUA_TFUNCTION);  // still held until the frame's release step
  lua_pop(L, 1);

  state.ProcessReleases();
  EXPECT_EQ(state.queued_releases(), 0u);
  lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
  // A freed slot may hold luaL_unref's free-list link instead of nil, so the check is only that
  // the function is gone.
  EXPECT_NE(lua_type(L, -1), LUA_TFUNCTION);
  lua_pop(L, 1);
}

TEST_F(StateTest, ScriptErrorBecomesExceptionWithTraceback) {
  const std::string text = ErrorOf(state, "local function inner() error('boom') end\ninner()");
  EXPECT_NE(text.find("DoString:1: boom"), std::string::npos) << text;
  EXPECT_NE(text.find("stack traceback:"), std::string::npos) << text;
  EXPECT_NE(text.find("inner"), std::string::npos) << text;

  state.DoString("function fails(x) error('bad ' .. x) end");
  FunctionRef fails = state.GetFunction("fails");
  const int top = lua_gettop(L);
  try {
    fails.Call("input");
    FAIL() << "no exception";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("bad input"), std::string::npos);
  }
  EXPECT_EQ(lua_gettop(L), top);  // the stack is restored
}

TEST_F(StateTest, CallFrameReadsCheckedResults) {
  state.DoString("function many() return 1.5, true, 'text', nil end");
  FunctionRef many = state.GetFunction("many");
  const int top = lua_gettop(L);
  {
    // The inner scope ends the frame before the stack height is compared. Results are numbered
    // from 1, and the trailing nil counts, giving 4.
    CallFrame call = many.Begin();
    ASSERT_TRUE(call.PCall());
    EXPECT_EQ(call.result_count(), 4);
    EXPECT_DOUBLE_EQ(call.ReadNumber(1), 1.5);
    EXPECT_TRUE(call.ReadBoolean(2));
    EXPECT_EQ(call.ReadString(3), "text");
    EXPECT_THROW(call.ReadBoolean(4), ScriptError);  // nil is not a boolean
    EXPECT_THROW(call.ReadNumber(5), ScriptError);   // no such result
  }
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(StateTest, DoStringRejectsBytecode) {
  state.DoString("dumped = string.dump(function() return 1 end)");
  lua_getglobal(L, "dumped");
  size_t len = 0;
  const char* bytes = lua_tolstring(L, -1, &len);
  // Copied with its length, since bytecode can contain NUL bytes, and before the pop, after which
  // Lua may collect the string.
  const std::string chunk(bytes, len);
  lua_pop(L, 1);
  ASSERT_EQ(chunk[0], '\x1b');
  try {
    state.DoString(chunk);
    FAIL() << "bytecode was run";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("binary"), std::string::npos) << e.what();
  }
}

TEST_F(StateTest, FunctionsByDottedName) {
  state.DoString("GameApp = { Update = function(dt) GameApp.dt = dt end, notfn = 3 }");
  ScopedLogCapture capture;
  state.CallFunction("GameApp.Update", 0.5);
  EXPECT_DOUBLE_EQ(Eval<double>(state, "GameApp.dt"), 0.5);

  state.CallFunction("GameApp.Missing");  // skipped silently
  // "Nowhere" yields nil, and LookupDotted stops there instead of indexing it for "At", so no Lua
  // error is raised.
  state.CallFunction("Nowhere.At.All");
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());

  // The value 3 is found but is not a function, so it counts as a miss; with report_miss left at
  // its default, each of these two lookups logs one line.
  EXPECT_FALSE(state.GetFunction("GameApp.notfn").alive());
  EXPECT_FALSE(state.GetFunction("GameApp.Missing").alive());
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);
}

TEST_F(StateTest, ByteBuffersAndTables) {
  state.DoString("bytes = '\\0\\1\\2' names = {'a', 'b', 3}");
  lua_getglobal(L, "bytes");
  ByteBufferRef b = ByteBufferRef::FromStack(L, -1);
  lua_getglobal(L, "names");
  TableRef t = TableRef::FromStack(L, -1);
  lua_pop(L, 2);
  // The explicit length 3 is needed because the expected text starts with a NUL, which would
  // otherwise end it at once.
  EXPECT_EQ(b.bytes(), std::string_view("\0\1\2", 3));
  EXPECT_EQ(t.ToStrings(), (std::vector<std::string>{"a", "b", "3"}));
  EXPECT_EQ(t.size(), 3u);
}

}  // namespace
}  // namespace engine::lua
