// A counted reference to a script value kept in the registry.
#include "engine/lua/Reference.h"

#include "engine/lua/LuaApi.h"
#include "engine/lua/State.h"

namespace engine::lua {

// Keeps Lua values reachable from C++ by storing them in the registry under an integer key held in
// a shared slot. FromStack fills the slot, Push reads the value back, and the last holder to go
// frees the key. The generation check stops a slot that outlived its state from freeing a key in a
// later one.
Reference::Slot::~Slot() {
  if (anchor && anchor->L && anchor->generation == generation && ref > 0) {
    luaL_unref(anchor->L, LUA_REGISTRYINDEX, ref);
  }
}

Reference Reference::FromStack(lua_State* L, int idx) {
  Reference r;
  if (lua_isnoneornil(L, idx)) return r;
  State* state = State::From(L);
  if (state == nullptr) return r;
  auto slot = std::make_shared<Slot>();
  slot->anchor = state->anchor();
  slot->generation = state->generation();
  slot->identity = lua_topointer(L, idx);
  // luaL_ref pops what it stores, so a copy is pushed and the caller's stack stays unchanged.
  lua_pushvalue(L, idx);
  slot->ref = luaL_ref(L, LUA_REGISTRYINDEX);
  if (slot->ref <= 0) return r;  // LUA_REFNIL cannot happen (nil filtered), but stay safe
  r.m_slot = std::move(slot);
  return r;
}

static_assert(Reference::kNoRef == LUA_NOREF);

void Reference::Release() { m_slot.reset(); }

void Reference::ReleaseLater() {
  if (!m_slot) return;
  if (alive() && m_slot->anchor->state != nullptr) {
    Reference queued;
    queued.m_slot = std::move(m_slot);
    queued.m_slot->anchor->state->QueueRelease(std::move(queued));
  }
  // Drops the count when nothing was queued.
  m_slot.reset();
}

bool Reference::Push(lua_State* L) const {
  if (!alive()) return false;
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_slot->ref);
  return true;
}

lua_State* Reference::lua() const { return alive() ? m_slot->anchor->L : nullptr; }

uint64_t Reference::generation() const { return m_slot ? m_slot->generation : 0; }

}  // namespace engine::lua
