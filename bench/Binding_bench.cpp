// The binding layer's adapters against hand-written lua_CFunctions doing the same work.
//
//   Binding_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//
// Each pair runs the same script loop (kCalls calls per iteration), so the ratio of a
// pair's times is the ratio of one call through the adapter to one hand-written call. The
// loops run under the JIT and are noisy on a busy machine: pin the run to one core
// (taskset -c 3 ...) and compare the fastest repetitions. Instruction counts under
// valgrind --tool=callgrind are steadier than times when the machine is shared.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/lua/Lua.h"

namespace {

using namespace engine::lua;

constexpr int kCalls = 1000;

// -- Made-up host code ---------------------------------------------------------------------

double Sum4(double a, double b, double c, double d) { return a + b + c + d; }

struct Counter {
  double value = 0;
  double Add(double n) { return value += n; }
};

// -- Hand-written equivalents --------------------------------------------------------------

// Checks its argument count as the adapter does.
int HandSum4(lua_State* L) {
  if (lua_gettop(L) != 4) return luaL_error(L, "Sum4 takes 4 arguments");
  const double a = luaL_checknumber(L, 1), b = luaL_checknumber(L, 2);
  const double c = luaL_checknumber(L, 3), d = luaL_checknumber(L, 4);
  lua_pushnumber(L, a + b + c + d);
  return 1;
}

const char* kHandCounter = "HandCounter";

Counter* CheckCounter(lua_State* L) {
  return *static_cast<Counter**>(luaL_checkudata(L, 1, kHandCounter));
}

int HandAdd(lua_State* L) {
  Counter* c = CheckCounter(L);
  lua_pushnumber(L, c->Add(luaL_checknumber(L, 2)));
  return 1;
}

// Property access by key, as a hand-written binding would do it.
int HandIndex(lua_State* L) {
  Counter* c = CheckCounter(L);
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") == 0) {
    lua_pushnumber(L, c->value);
    return 1;
  }
  lua_getmetatable(L, 1);
  lua_getfield(L, -1, "methods");
  lua_pushvalue(L, 2);
  lua_rawget(L, -2);
  return 1;
}

int HandNewIndex(lua_State* L) {
  Counter* c = CheckCounter(L);
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") == 0) {
    c->value = luaL_checknumber(L, 3);
    return 0;
  }
  return luaL_error(L, "no field %s", key);
}

int HandTraceback(lua_State* L) {
  luaL_traceback(L, L, lua_tostring(L, 1), 1);
  return 1;
}

// -- Fixture -------------------------------------------------------------------------------

struct Bench {
  State state;
  lua_State* L = state.lua();
  Counter bound_counter;
  Counter hand_counter;

  Bench() {
    Module(L)
        .Library("Bound")
        .Func("Sum4", &Sum4)
        .Func<&Sum4>("Sum4Static")
        .End()
        .Class<Counter>("Counter")
        .Func("Add", &Counter::Add)
        .Var("value", &Counter::value)
        .End();
    Push(L, &bound_counter);
    lua_setglobal(L, "bound");

    lua_pushcfunction(L, HandSum4);
    lua_setglobal(L, "HandSum4");
    *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = &hand_counter;
    luaL_newmetatable(L, kHandCounter);
    lua_pushcfunction(L, HandIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, HandNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_newtable(L);
    lua_pushcfunction(L, HandAdd);
    lua_setfield(L, -2, "Add");
    lua_setfield(L, -2, "methods");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "hand");

    state.DoString(R"(
      local Sum4, HandSum4 = Bound.Sum4, HandSum4
      function static_bound(n) local s = 0 for i = 1, n do s = s + Sum4(i, 2, 3, 4) end return s end
      local Sum4Static = Bound.Sum4Static
      function static_bound_ct(n) local s = 0 for i = 1, n do s = s + Sum4Static(i, 2, 3, 4) end return s end
      function static_hand(n) local s = 0 for i = 1, n do s = s + HandSum4(i, 2, 3, 4) end return s end
      function method_bound(n) local o = bound for i = 1, n do o:Add(1) end end
      function method_hand(n) local o = hand for i = 1, n do o:Add(1) end end
      function property_bound(n) local o = bound for i = 1, n do o.value = o.value + 1 end end
      function property_hand(n) local o = hand for i = 1, n do o.value = o.value + 1 end end
      total = 0
      function on_event(a, b) total = total + a + b end
    )");
  }

  void RunLoop(benchmark::State& st, const char* name) {
    FunctionRef fn = state.GetFunction(name);
    for (auto _ : st) fn.Call(kCalls);
    st.SetItemsProcessed(st.iterations() * kCalls);
  }
};

// A fresh state per benchmark: traces one benchmark's loop left behind must not shape the
// next one's.
struct Fresh {
  std::unique_ptr<Bench> bench = std::make_unique<Bench>();
  Bench& operator*() { return *bench; }
};
Bench& Shared() {
  static Fresh* current = nullptr;
  delete current;
  current = new Fresh();
  return **current;
}

void BM_StaticFunction_Bound(benchmark::State& st) { Shared().RunLoop(st, "static_bound"); }
void BM_StaticFunction_BoundCompileTime(benchmark::State& st) { Shared().RunLoop(st, "static_bound_ct"); }
void BM_StaticFunction_Hand(benchmark::State& st) { Shared().RunLoop(st, "static_hand"); }
void BM_InstanceMethod_Bound(benchmark::State& st) { Shared().RunLoop(st, "method_bound"); }
void BM_InstanceMethod_Hand(benchmark::State& st) { Shared().RunLoop(st, "method_hand"); }
void BM_PropertyGetSet_Bound(benchmark::State& st) { Shared().RunLoop(st, "property_bound"); }
void BM_PropertyGetSet_Hand(benchmark::State& st) { Shared().RunLoop(st, "property_hand"); }

void BM_Callback_Bound(benchmark::State& st) {
  Bench& b = Shared();
  DelegateTraits<void(double, double)>::factory = &ScriptCallbackFactory<void(double, double)>;
  lua_getglobal(b.L, "on_event");
  Callback<void(double, double)> cb = DelegateTraits<void(double, double)>::Create(
      b.L, FunctionRef::FromStack(b.L, -1), {});
  lua_pop(b.L, 1);
  for (auto _ : st) cb(1.0, 2.0);
  st.SetItemsProcessed(st.iterations());
}

void BM_Callback_Hand(benchmark::State& st) {
  Bench& b = Shared();
  lua_State* L = b.L;
  lua_getglobal(L, "on_event");
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushcfunction(L, HandTraceback);  // kept, as the layer keeps its handler
  const int handler = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : st) {
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnumber(L, 1.0);
    lua_pushnumber(L, 2.0);
    if (lua_pcall(L, 2, 0, top + 1) != 0) st.SkipWithError(lua_tostring(L, -1));
    lua_settop(L, top);
  }
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
  luaL_unref(L, LUA_REGISTRYINDEX, handler);
  st.SetItemsProcessed(st.iterations());
}

BENCHMARK(BM_StaticFunction_Bound);
BENCHMARK(BM_StaticFunction_BoundCompileTime);
BENCHMARK(BM_StaticFunction_Hand);
BENCHMARK(BM_InstanceMethod_Bound);
BENCHMARK(BM_InstanceMethod_Hand);
BENCHMARK(BM_PropertyGetSet_Bound);
BENCHMARK(BM_PropertyGetSet_Hand);
BENCHMARK(BM_Callback_Bound);
BENCHMARK(BM_Callback_Hand);

}  // namespace
