// Sorting 1,000 skill actions from the scripts, List_BattleSkillAction:Sort(cmp), against
// std::stable_sort over the same records calling the same Lua function through the raw C
// API (the records' userdata pushed once, kept in the registry). Each iteration sorts the
// same shuffled order afresh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/lua/Lua.h"
#include "host/HostSetup.h"
#include "scripting/LuaStateMgr.h"
#include "world/BattleSkillRecords.h"

namespace {

constexpr int kRecords = 1000;
constexpr const char* kCompare = "function by_id(a, b) return a.skillID - b.skillID end";

struct SortBench {
  lua_State* L;
  std::shared_ptr<ClosedList<BattleSkillAction>> list = std::make_shared<ClosedList<BattleSkillAction>>();
  ClosedList<BattleSkillAction> shuffled;

  SortBench() {
    host::Install();
    LuaStateMgr::Instance().Init();
    L = LuaStateMgr::Instance().luaState()->lua();
    std::mt19937 rng(7);
    for (int i = 0; i < kRecords; ++i) {
      auto a = std::make_shared<BattleSkillAction>();
      a->skillID = static_cast<int32_t>(rng() % 300);  // ties: stability matters
      shuffled.push_back(a);
    }
    LuaStateMgr::Instance().DoString(kCompare);
    engine::lua::Push(L, list);
    lua_setglobal(L, "list");
    LuaStateMgr::Instance().DoString("function sort_list() list:Sort(by_id) end");
  }
  ~SortBench() { LuaStateMgr::Instance().Dispose(); }
};

void BM_ListSortFromScript(benchmark::State& state) {
  SortBench b;
  engine::lua::FunctionRef sort = LuaStateMgr::Instance().luaState()->GetFunction("sort_list");
  for (auto _ : state) {
    *b.list = b.shuffled;
    sort.Call();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ListSortFromScript);

void BM_StableSortRawLua(benchmark::State& state) {
  SortBench b;
  lua_State* L = b.L;
  lua_getglobal(L, "by_id");
  const int fn = luaL_ref(L, LUA_REGISTRYINDEX);
  // Each record's userdata, once, by its position in the shuffled order.
  std::vector<int> refs(kRecords);
  std::vector<std::pair<BattleSkillAction*, int>> items;
  for (int i = 0; i < kRecords; ++i) {
    engine::lua::Push(L, b.shuffled[i]);
    refs[i] = luaL_ref(L, LUA_REGISTRYINDEX);
    items.emplace_back(b.shuffled[i].get(), refs[i]);
  }
  for (auto _ : state) {
    auto order = items;
    std::stable_sort(order.begin(), order.end(), [L, fn](const auto& x, const auto& y) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
      lua_rawgeti(L, LUA_REGISTRYINDEX, x.second);
      lua_rawgeti(L, LUA_REGISTRYINDEX, y.second);
      if (lua_pcall(L, 2, 1, 0) != 0) return false;
      const bool less = lua_tonumber(L, -1) < 0;
      lua_pop(L, 1);
      return less;
    });
    benchmark::DoNotOptimize(order.data());
  }
  for (int r : refs) luaL_unref(L, LUA_REGISTRYINDEX, r);
  luaL_unref(L, LUA_REGISTRYINDEX, fn);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StableSortRawLua);

}  // namespace
