// The transform library's hottest functions against hand-written lua_CFunctions doing the
// same reads, object check and store, each in a script loop of kCalls calls.
//
//   TransformHelper_bench --benchmark_repetitions=5
//
// The allocs_per_call counter counts operator new calls inside the loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/Lua.h"
#include "host/TransformHelper.h"
#include "scripting/EngineWrap.h"

namespace {
// Has a constant initial value, so it is ready before any constructor of a global object can reach
// the operator new below.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator for the whole program, so engine and library allocations made
// through new are counted too. Memory taken straight from malloc is not.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, while operator new must give
  // a real pointer even for size zero. Hence at least one byte is requested.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete have to be replaced to
// hand it back to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine::lua;

constexpr int kCalls = 1000000;

// The game object at idx, or nullptr for nil, destroyed or another value.
engine::GameObject* HandObject(lua_State* L, int idx) {
  Box* box = ToBox(L, idx);
  // The order matters: the box must exist before its class is read, and only a matching class and
  // a live object make the static_cast below valid.
  if (box == nullptr || !box->cls->DerivesFrom(ClassOf<engine::GameObject>()) || !box->alive()) return nullptr;
  return static_cast<engine::GameObject*>(box->ptr);
}

int HandSetGameObjectPos(lua_State* L) {
  if (lua_gettop(L) != 4) return luaL_error(L, "SetGameObjectPos takes 4 arguments");
  engine::GameObject* go = HandObject(L, 1);
  // The numbers are checked even when there is no object, so a bad coordinate raises an error in
  // either case. A missing object alone makes the call do nothing.
  const float x = static_cast<float>(luaL_checknumber(L, 2));
  const float y = static_cast<float>(luaL_checknumber(L, 3));
  const float z = static_cast<float>(luaL_checknumber(L, 4));
  if (go != nullptr) go->transform()->set_position({x, y, z});
  return 0;
}

int HandGetGameObjectPos(lua_State* L) {
  // Requires four arguments although only the first is read. The script loops call the bound and
  // the hand-written getter alike, as get(o, 0, 0, 0).
  if (lua_gettop(L) != 4) return luaL_error(L, "GetGameObjectPos takes 4 arguments");
  engine::GameObject* go = HandObject(L, 1);
  // Starts at zero, so a missing object still gives three numbers: 0, 0, 0.
  engine::Vector3 p{};
  if (go != nullptr) p = go->transform()->position();
  lua_pushnumber(L, p.x);
  lua_pushnumber(L, p.y);
  lua_pushnumber(L, p.z);
  return 3;
}

int HandSetRectTransfromPos(lua_State* L) {
  if (lua_gettop(L) != 3) return luaL_error(L, "SetRectTransfromPos takes 3 arguments");
  engine::GameObject* go = HandObject(L, 1);
  const int x = ToInteger<int>(luaL_checknumber(L, 2), 2);
  const int y = ToInteger<int>(luaL_checknumber(L, 3), 3);
  // The cast gives null when the transform is a plain Transform, and the call then stores nothing,
  // just as for a missing object.
  auto* rt = go != nullptr ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  if (rt != nullptr) rt->set_anchoredPosition({static_cast<float>(x), static_cast<float>(y)});
  return 0;
}

struct Bench {
  // Must be declared before L, since members are initialised in the order of their declaration and
  // L is taken from this state.
  State state;
  lua_State* L = state.lua();

  Bench() {
    ModuleBuilder global = Module(L);
    EngineWrap::Register(global.Module("Engine"));
    TransformHelperWrap::Register(global);
    engine::GameObject* go = engine::GameObject::Create("BenchObject");
    // Both rect loops are meant to store a position, and HandSetRectTransfromPos does so only if
    // the transform of the object is a RectTransform.
    go->AddComponent<engine::RectTransform>();
    Push(L, go);
    lua_setglobal(L, "go");
    lua_pushcfunction(L, HandSetGameObjectPos);
    lua_setglobal(L, "HandSetGameObjectPos");
    lua_pushcfunction(L, HandGetGameObjectPos);
    lua_setglobal(L, "HandGetGameObjectPos");
    lua_pushcfunction(L, HandSetRectTransfromPos);
    lua_setglobal(L, "HandSetRectTransfromPos");
    // Runs last because it reads the registered library and the globals set above. Both sides get
    // their loops from the same Lua source, with the functions as upvalues and the object in a
    // local, so only the called functions differ. The getter loop sums and returns x, which keeps
    // its results in use.
    state.DoString(R"(
      local T = TransformHelper
      local function loops(set, get, rect)
        return function(n) local o = go for i = 1, n do set(o, i, 2, 3) end end,
               function(n) local o, s = go, 0 for i = 1, n do local x, y, z = get(o, 0, 0, 0) s = s + x end return s end,
               function(n) local o = go for i = 1, n do rect(o, i, 2) end end
      end
      set_bound, get_bound, rect_bound = loops(T.SetGameObjectPos, T.GetGameObjectPos, T.SetRectTransfromPos)
      set_hand, get_hand, rect_hand = loops(HandSetGameObjectPos, HandGetGameObjectPos, HandSetRectTransfromPos)
    )");
  }

  void RunLoop(benchmark::State& st, const char* name) {
    FunctionRef fn = state.GetFunction(name);
    fn.Call(1000);  // warm: the loop is compiled before it is timed
    long allocations = 0;
    for (auto _ : st) {
      // The counter is read right before and right after the call, so allocations made by the
      // benchmark library between iterations are left out.
      const long before = g_allocations.load(std::memory_order_relaxed);
      fn.Call(kCalls);
      allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    st.SetItemsProcessed(st.iterations() * kCalls);
    // An average over all calls: 3 iterations with 6,000,000 allocations in total give 6,000,000 /
    // (3 * 1,000,000) = 2 per call.
    st.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / (static_cast<double>(st.iterations()) * kCalls));
  }
};

// A fresh state and object per benchmark, so one loop's traces do not shape the next.
Bench& Fresh() {
  static std::unique_ptr<Bench> current;
  // Destroys the old state before the new one is built. The assignment alone would construct the
  // new Bench while the old one was still alive. A reference returned earlier is dead from here
  // on.
  current.reset();
  current = std::make_unique<Bench>();
  return *current;
}

void BM_SetGameObjectPos_Bound(benchmark::State& st) { Fresh().RunLoop(st, "set_bound"); }
void BM_SetGameObjectPos_Hand(benchmark::State& st) { Fresh().RunLoop(st, "set_hand"); }
void BM_GetGameObjectPos_Bound(benchmark::State& st) { Fresh().RunLoop(st, "get_bound"); }
void BM_GetGameObjectPos_Hand(benchmark::State& st) { Fresh().RunLoop(st, "get_hand"); }
void BM_SetRectTransfromPos_Bound(benchmark::State& st) { Fresh().RunLoop(st, "rect_bound"); }
void BM_SetRectTransfromPos_Hand(benchmark::State& st) { Fresh().RunLoop(st, "rect_hand"); }

BENCHMARK(BM_SetGameObjectPos_Bound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetGameObjectPos_Hand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetGameObjectPos_Bound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetGameObjectPos_Hand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRectTransfromPos_Bound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRectTransfromPos_Hand)->Unit(benchmark::kMillisecond);

}  // namespace
