// The small shared record through which references see their script state.
//
//   auto anchor = state.anchor();
//   anchor->L;            // the lua_State, or nullptr once the state is closed
//   anchor->generation;   // unique per state in this process
#pragma once

#include <cstdint>

struct lua_State;

namespace engine::lua {

class State;

// References point here rather than at the raw lua_State: closing the state clears L, so
// every reference made from it turns inert at once, wherever it is held.
struct StateAnchor {
  lua_State* L = nullptr;
  uint64_t generation = 0;
  State* state = nullptr;
  int traceback_ref = 0;  // registry slot of the protected calls' message handler
};

}  // namespace engine::lua
