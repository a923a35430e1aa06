// The binding layer's sample profiler: a static library "Profiler" in the global module
// that adds up time per sample name.
//
//   Profiler::Register(L);
//   lua: Profiler.BeginSample("ui") ... Profiler.EndSample()
//   Profiler::Sample s = Profiler::Get("ui");   // s.count == 1, s.seconds == time between
//   Profiler::SetClock([&] { return fake_now; });   // tests drive the clock by hand
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace engine::lua {

class Profiler {
 public:
  struct Sample {
    int count = 0;
    double seconds = 0.0;
  };

  static void Register(lua_State* L);

  // Samples nest; EndSample closes the innermost one. An EndSample without a sample open
  // logs a warning and does nothing else.
  static void BeginSample(const std::string& name);
  static void EndSample();

  static Sample Get(std::string_view name);
  static const std::map<std::string, Sample, std::less<>>& samples();
  static void Reset();
  // Seconds from any fixed origin; the default is the steady clock.
  static void SetClock(std::function<double()> clock);
};

}  // namespace engine::lua
