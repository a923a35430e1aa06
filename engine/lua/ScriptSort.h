// A stable sort of host values by a script comparison that pushes each value once for the
// whole sort, not twice a comparison: the values wait in one table, each comparison reads
// its two from there.
//
//   std::vector<std::shared_ptr<Unit>> units = ...;
//   if (!engine::lua::StableSortByScript(units, *delegate)) { /* function gone: sort the slow way */ }
//   lua: function(a, b) return a.id - b.id end   -- negative: a goes first
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/lua/CallFrame.h"
#include "engine/lua/ScriptDelegate.h"
#include "engine/lua/StateAnchor.h"

namespace engine::lua {

// Sorts items as the delegate's calls compare them (an int result; negative: the first
// argument goes first), ties in their old order. Script errors and bad results throw
// ScriptError as a call of the delegate would, with items untouched and the stack restored.
// False, with items untouched, when the delegate's function is gone: the caller's ordinary
// calls report that.
template <class T>
bool StableSortByScript(std::vector<T>& items, const ScriptDelegate& compare) {
  const FunctionRef& fn = compare.function();
  const int ref = fn.ref();
  if (ref == LUA_NOREF) return false;
  lua_State* L = fn.anchor()->L;
  if (!lua_checkstack(L, kCallStackReserve)) throw ScriptError(std::string(kStackOverflow));
  const int top = lua_gettop(L);
  struct Restore {
    lua_State* L;
    int top;
    ~Restore() { lua_settop(L, top); }
  } restore{L, top};

  const int handler = top + 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, fn.anchor()->traceback_ref);
  const int function = top + 2;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  const bool with_self = compare.with_self();
  if (with_self) Push(L, compare.self());
  const int self = top + 3;
  const int nargs = with_self ? 3 : 2;
  const int n = static_cast<int>(items.size());
  lua_createtable(L, n, 0);
  const int values = lua_gettop(L);
  for (int i = 0; i < n; ++i) {
    Push(L, items[static_cast<size_t>(i)]);
    lua_rawseti(L, values, i + 1);
  }

  std::vector<uint32_t> order(items.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    lua_pushvalue(L, function);
    if (with_self) lua_pushvalue(L, self);
    lua_rawgeti(L, values, static_cast<int>(a) + 1);
    lua_rawgeti(L, values, static_cast<int>(b) + 1);
    if (const int status = lua_pcall(L, nargs, 1, handler); status != 0) [[unlikely]] {
      CallFrame::Fail(L, top, status);
    }
    const int result = CallFrame::ReadResult<int>(L, -1, 1);
    lua_pop(L, 1);
    return result < 0;
  });

  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (uint32_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
  return true;
}

}  // namespace engine::lua
