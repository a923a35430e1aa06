// Stopping a busy script from a signal handler. A stop request arms a count hook on the
// watched state (the newest open State), so running Lua raises "interrupted by a stop
// request" at its next hook and the frame it runs in unwinds; the caller then clears the
// request and quits in the normal way. Code the JIT compiled into one closed loop never
// reaches a hook: a second signal is the way out there (the program's signal handler).
//
//   void OnSignal(int) { engine::lua::RequestInterrupt(); }   // async-signal-safe
//   if (engine::lua::InterruptRequested()) { engine::lua::ClearInterrupt(); quit(); }
#pragma once

struct lua_State;

namespace engine::lua {

// Async-signal-safe: marks the request and arms the hook.
void RequestInterrupt() noexcept;
bool InterruptRequested() noexcept;
// Disarms the hook and forgets the request; main thread, while no script runs.
void ClearInterrupt() noexcept;

// The state a request arms; nullptr for none. Main thread (State does it).
void WatchForInterrupt(lua_State* L) noexcept;
void UnwatchForInterrupt(lua_State* L) noexcept;

}  // namespace engine::lua
