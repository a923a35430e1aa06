// Vector3 arithmetic in a script loop against the same arithmetic on plain Lua numbers.
//
//   ValueTypes_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//
// Both loops add two vectors, scale the sum, normalise it and take a dot product per
// iteration (kSteps iterations per benchmark iteration); the numbers loop spells each
// operation out on three locals, as a script would without the value types. The ratio of
// the two times is the value types' cost. Pin the run to one core on a busy machine.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/lua/Lua.h"
#include "engine/lua/ValueTypes.h"

namespace {

using namespace engine::lua;

constexpr int kSteps = 10000;

struct Bench {
  State state;
  Bench() {
    ValueTypes::Register(state.lua());
    state.DoString(R"(
      local Vector3, sqrt = Vector3, math.sqrt
      function vectors(n)
        local a, b = Vector3.New(1, 2, 3), Vector3.New(0.5, -1, 2)
        local s = 0
        for i = 1, n do
          local c = (a + b) * 0.5
          local d = c.normalized
          s = s + Vector3.Dot(d, b)
          a = c - d
        end
        return s
      end
      function numbers(n)
        local ax, ay, az, bx, by, bz = 1, 2, 3, 0.5, -1, 2
        local s = 0
        for i = 1, n do
          local cx, cy, cz = (ax + bx) * 0.5, (ay + by) * 0.5, (az + bz) * 0.5
          local m = sqrt(cx * cx + cy * cy + cz * cz)
          local dx, dy, dz = 0, 0, 0
          if m > 0.00001 then dx, dy, dz = cx / m, cy / m, cz / m end
          s = s + (dx * bx + dy * by + dz * bz)
          ax, ay, az = cx - dx, cy - dy, cz - dz
        end
        return s
      end
    )");
  }
  void Run(benchmark::State& st, const char* name) {
    FunctionRef fn = state.GetFunction(name);
    for (auto _ : st) benchmark::DoNotOptimize(fn.Invoke<double>(kSteps));
    st.SetItemsProcessed(st.iterations() * kSteps);
  }
};

// A fresh state per benchmark, so one loop's traces do not shape the other's.
void BM_Vector3Loop_ValueTypes(benchmark::State& st) { std::make_unique<Bench>()->Run(st, "vectors"); }
void BM_Vector3Loop_PlainNumbers(benchmark::State& st) { std::make_unique<Bench>()->Run(st, "numbers"); }

}  // namespace

BENCHMARK(BM_Vector3Loop_ValueTypes);
BENCHMARK(BM_Vector3Loop_PlainNumbers);
