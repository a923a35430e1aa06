/*
 * Turns a stop request into a Lua error raised inside the running script. A request sets one
 * atomic flag and installs a count hook on the watched state; the hook tests the flag and raises.
 * Watching a state while the flag is set arms it too, so a request made earlier still takes
 * effect.
 */
#include "engine/lua/Interrupt.h"

#include <atomic>

#include "engine/lua/LuaApi.h"

namespace engine::lua {

namespace {

std::atomic<bool> g_requested{false};
std::atomic<lua_State*> g_watched{nullptr};

// Often enough that a stop is seen at once, rarely enough to cost nothing while armed.
constexpr int kHookCount = 1000;

void InterruptHook(lua_State* L, lua_Debug*) {
  if (!g_requested.load(std::memory_order_relaxed)) return;
  luaL_error(L, "interrupted by a stop request");
}

void Arm(lua_State* L) noexcept { lua_sethook(L, InterruptHook, LUA_MASKCOUNT, kHookCount); }

}  // namespace

void RequestInterrupt() noexcept {
  g_requested.store(true, std::memory_order_relaxed);
  if (lua_State* L = g_watched.load(std::memory_order_acquire)) Arm(L);
}

bool InterruptRequested() noexcept { return g_requested.load(std::memory_order_relaxed); }

void ClearInterrupt() noexcept {
  g_requested.store(false, std::memory_order_relaxed);
  if (lua_State* L = g_watched.load(std::memory_order_acquire)) lua_sethook(L, nullptr, 0, 0);
}

void WatchForInterrupt(lua_State* L) noexcept {
  g_watched.store(L, std::memory_order_release);
  if (g_requested.load(std::memory_order_relaxed)) Arm(L);
}

void UnwatchForInterrupt(lua_State* L) noexcept {
  // The slot is emptied only if it still holds L, so unwatching an older state leaves a newer one
  // watched.
  lua_State* expected = L;
  g_watched.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

}  // namespace engine::lua
