// The binding layer's sample profiler: a static library "Profiler" in the global module.
#include "engine/lua/Profiler.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/lua/Messages.h"
#include "engine/lua/Module.h"

namespace engine::lua {

namespace {

// Adds up elapsed time per name in one record shared by the whole process and reached through
// Data(). BeginSample stacks a name with its start time; EndSample pops the newest entry and adds
// the difference to that name's total. Both take the time from Now(), which prefers a clock set by
// SetClock.
struct ProfilerData {
  std::map<std::string, Profiler::Sample, std::less<>> samples;
  std::vector<std::pair<std::string, double>> open;
  std::function<double()> clock;
};

ProfilerData& Data() {
  static ProfilerData data;
  return data;
}

double Now() {
  auto& clock = Data().clock;
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void Profiler::BeginSample(const std::string& name) { Data().open.emplace_back(name, Now()); }

void Profiler::EndSample() {
  auto& data = Data();
  if (data.open.empty()) {
    engine::Log::Warning(kUnbalancedSample);
    return;
  }
  // Moved out first, because pop_back destroys the entry.
  auto [name, start] = std::move(data.open.back());
  data.open.pop_back();
  Sample& s = data.samples[name];
  ++s.count;
  // Nested time counts in both samples: outer 0 to 4 around inner 1 to 3 gives 4 and 2.
  s.seconds += Now() - start;
}

Profiler::Sample Profiler::Get(std::string_view name) {
  auto& samples = Data().samples;
  auto it = samples.find(name);
  // An unknown name reads as zeros and is not added.
  return it == samples.end() ? Sample{} : it->second;
}

const std::map<std::string, Profiler::Sample, std::less<>>& Profiler::samples() { return Data().samples; }

// Leaves the clock set.
void Profiler::Reset() {
  Data().samples.clear();
  Data().open.clear();
}

void Profiler::SetClock(std::function<double()> clock) { Data().clock = std::move(clock); }

void Profiler::Register(lua_State* L) {
  Module(L)
      .Library("Profiler")
      .Func("BeginSample", &Profiler::BeginSample)
      .Func("EndSample", &Profiler::EndSample)
      .End();
}

}  // namespace engine::lua
