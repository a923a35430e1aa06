// What a frame of the player costs against the physical limit of its design: a plain loop of
// virtual calls over the same behaviours; and a routine resumed once per frame against a
// plain per-frame callback.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::NextFrame;
using engine::Player;
using engine::Routine;

// Not inlined, so every loop below makes a real call per object.
class Ticker : public Behaviour {
 public:
  __attribute__((noinline)) void Update() override { ++ticks; }
  __attribute__((noinline)) void LateUpdate() override { ++ticks; }
  long ticks = 0;
};

class UpdateOnly : public Behaviour {
 public:
  __attribute__((noinline)) void Update() override { ++ticks; }
  long ticks = 0;
};

std::vector<Ticker*> MakeTickers(int n) {
  std::vector<Ticker*> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("T")->AddComponent<Ticker>());
  return out;
}

// Player::Step with n behaviours having Update and LateUpdate.
void BM_PlayerStep(benchmark::State& state) {
  Player player;
  const int n = static_cast<int>(state.range(0));
  MakeTickers(n);
  player.Step(0.016f);  // Start for all
  for (auto _ : state) player.Step(0.016f);
  state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_PlayerStep)->Arg(10000)->Arg(100000);

// The same behaviours, the same two virtual calls each, in a bare loop.
void BM_PlainVirtualLoop(benchmark::State& state) {
  Player player;
  const int n = static_cast<int>(state.range(0));
  std::vector<Ticker*> tickers = MakeTickers(n);
  // Opaque member pointers: an honest virtual call per object, which the compiler cannot
  // turn into a type check and a direct call.
  void (Ticker::*update)() = &Ticker::Update;
  void (Ticker::*late_update)() = &Ticker::LateUpdate;
  benchmark::DoNotOptimize(update);
  benchmark::DoNotOptimize(late_update);
  for (auto _ : state) {
    for (Ticker* t : tickers) (t->*update)();
    for (Ticker* t : tickers) (t->*late_update)();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Arg(100000);

Routine Loop(long* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

// n routines resumed once per frame (on one host), against n plain Update callbacks.
void BM_RoutineResume(benchmark::State& state) {
  Player player;
  const int n = static_cast<int>(state.range(0));
  auto* host = GameObject::Create("Host")->AddComponent<UpdateOnly>();
  host->set_enabled(false);  // its own Update stays out of the measurement
  long ticks = 0;
  for (int i = 0; i < n; ++i) host->StartCoroutine(Loop(&ticks));
  player.Step(0.016f);
  for (auto _ : state) player.Step(0.016f);
  state.SetItemsProcessed(state.iterations() * n);
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

void BM_UpdateCallback(benchmark::State& state) {
  Player player;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("U")->AddComponent<UpdateOnly>();
  player.Step(0.016f);
  for (auto _ : state) player.Step(0.016f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateCallback)->Arg(10000);

}  // namespace
