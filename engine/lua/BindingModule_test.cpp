// Tests of the layer's own script libraries: the "Binding" module, the logger and the
// sample profiler.
#include "engine/lua/BindingModule.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/lua/Logger.h"
#include "engine/lua/LuaTesting.h"
#include "engine/lua/Profiler.h"
#include "engine/lua/ValueTypes.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

// Runs the layer's script libraries in a fresh interpreter for each test and checks them from both
// sides: scripts act and the host reads the outcome, or the reverse. The logger's switches and
// counter and the profiler's sums are host statics shared by the tests, so SetUp sets the switches
// and clears the sums after registering, while the counter runs on. Log output is seen through a
// ScopedLogCapture, which has to exist before the line is written.
class BindingModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindingModule::Register(L);
    ValueTypes::Register(L);
    Logger::Register(L);
    Profiler::Register(L);
    Logger::enabled = true;
    Logger::use_traceback = false;
    Profiler::Reset();
  }
  void TearDown() override {
    // A test's clock captures a local of its body by reference, so it must not stay installed once
    // that body has returned.
    Profiler::SetClock(nullptr);
    Logger::enabled = true;
  }

  State state;
  lua_State* L = state.lua();
};

TEST_F(BindingModuleTest, ValueKindsAndIsNull) {
  EXPECT_EQ(Eval<std::string>(state, "tostring(Binding.KindOf(Vector3.New()))"), "Vector3");
  EXPECT_TRUE(Eval<bool>(state, "Binding.KindOf(Rect.New()) == Binding.ValueKind.Rect"));
  EXPECT_TRUE(Eval<bool>(state, "Binding.KindOf({x = 1}) == Binding.ValueKind.None"));
  EXPECT_TRUE(Eval<bool>(state, "Binding.IsNull(nil)"));
  EXPECT_FALSE(Eval<bool>(state, "Binding.IsNull({})"));
}

TEST_F(BindingModuleTest, LoggerWritesToTheEngineLog) {
  ScopedLogCapture capture;
  // The counter is not reset between tests, so the difference is what counts.
  const uint32_t before = Logger::count;
  state.DoString("Logger.Log('a', 1, nil) Logger.LogInfo('i') Logger.LogWarning('w') Logger.LogError('e')");
  // Arguments are joined by tabs, and the trailing nil is printed, not cut off.
  EXPECT_EQ(capture.Lines(LogLevel::Debug), (std::vector<std::string>{"a\t1\tnil"}));
  EXPECT_EQ(capture.Lines(LogLevel::Info), (std::vector<std::string>{"i"}));
  EXPECT_EQ(capture.Lines(LogLevel::Warning), (std::vector<std::string>{"w"}));
  EXPECT_EQ(capture.Lines(LogLevel::Error), (std::vector<std::string>{"e"}));
  EXPECT_EQ(Eval<uint32_t>(state, "Logger.count"), before + 4);

  state.DoString("Logger.enabled = false Logger.Log('dropped') Logger.LogError('kept')");
  // Switched off, Log drops its line while LogError still writes: Debug stays at 1, Error grows to
  // 2.
  EXPECT_EQ(capture.Lines(LogLevel::Debug).size(), 1u);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);

  state.DoString("Logger.useTraceback = true Logger.LogError('traced')");
  EXPECT_NE(capture.Lines(LogLevel::Error).back().find("stack traceback:"), std::string::npos);
  EXPECT_NE(ErrorOf(state, "Logger.count = 0").find("variable 'count' is read-only"), std::string::npos);
}

// The switches are one state's: the next state's logger starts afresh.
TEST_F(BindingModuleTest, TheLoggersSwitchesEndWithTheirState) {
  state.DoString("Logger.enabled = false Logger.useTraceback = true Logger.Log('x') Logger.LogError('y')");
  state.Close();
  State next;
  Logger::Register(next.lua());
  ScopedLogCapture capture;
  Logger::Info("Register lua type cost time: 0.01");
  next.DoString("Logger.LogError('plain')");
  EXPECT_EQ(capture.Lines(LogLevel::Info), (std::vector<std::string>{"Register lua type cost time: 0.01"}));
  EXPECT_EQ(capture.Lines(LogLevel::Error), (std::vector<std::string>{"plain"}));
  // The 2 are the host's Info line and the script's LogError; nothing is carried over from the
  // closed state.
  EXPECT_TRUE(Eval<bool>(next, "Logger.enabled and not Logger.useTraceback and Logger.count == 2"));
}

TEST_F(BindingModuleTest, ProfilerAddsUpTimePerName) {
  double now = 10.0;
  Profiler::SetClock([&] { return now; });
  Profiler::BeginSample("outer");
  state.DoString("Profiler.BeginSample('ui')");
  now += 0.25;
  state.DoString("Profiler.EndSample() Profiler.BeginSample('ui')");
  now += 0.5;
  state.DoString("Profiler.EndSample()");
  Profiler::EndSample();
  // The two "ui" samples, 0.25 and 0.5, add up to 0.75. "outer" spans both, and nested time is not
  // taken off it.
  EXPECT_EQ(Profiler::Get("ui").count, 2);
  EXPECT_DOUBLE_EQ(Profiler::Get("ui").seconds, 0.75);
  EXPECT_DOUBLE_EQ(Profiler::Get("outer").seconds, 0.75);

  ScopedLogCapture capture;
  // No sample is open any more: an unmatched end warns and raises no error.
  state.DoString("Profiler.EndSample()");
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace engine::lua
