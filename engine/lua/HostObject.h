// Host objects on the script side: the userdata box, its metatable and the identity cache.
//
//   PushObject(L, tweener, ClassOf<Tweener>());  // the same userdata for the same live object
//   Box* box = ToBox(L, 1);                       // nullptr for any other value
//   box->alive();                                 // false once the engine object is destroyed
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/lua/ClassInfo.h"
#include "engine/lua/LuaApi.h"

namespace engine::lua {

inline constexpr uint64_t kBoxMagic = 0x6665727275'6c6542ull;
inline constexpr uint64_t kPropMagic = 0x6665727275'6c6550ull;

// The userdata of one host object. Engine objects keep their handle's cell, so a destroyed
// object reads as none; plain classes own their value through `owner`.
struct Box {
  uint64_t magic = kBoxMagic;
  const ClassInfo* cls = nullptr;
  void* ptr = nullptr;  // engine objects: the engine::Object*; plain: a pointer of cls's type
  std::shared_ptr<ObjectCell> cell;
  std::shared_ptr<void> owner;

  bool alive() const { return !cls->is_object || (cell && cell->object != nullptr); }
};

// A variable's accessors, stored as userdata in a member table. `get` finds the object at
// stack index 1 (none for static variables); `set` finds the new value at index 3.
struct PropEntry {
  uint64_t magic = kPropMagic;
  int (*get)(lua_State* L, const PropEntry* self) = nullptr;
  int (*set)(lua_State* L, const PropEntry* self) = nullptr;  // nullptr: read-only
  const char* name = nullptr;                                 // interned
};

// The box at idx, or nullptr when the value is not a host object.
// Two API calls: lua_touserdata is null for anything but userdata, and lua_objlen is 0 for
// a light userdata, so only a full userdata of a Box's size is read.
inline Box* ToBox(lua_State* L, int idx) {
  auto* box = static_cast<Box*>(lua_touserdata(L, idx));
  if (box == nullptr || lua_objlen(L, idx) != sizeof(Box)) return nullptr;
  return box->magic == kBoxMagic ? box : nullptr;
}

// A plain box's pointer as `target` (walking the registered bases), or nullptr when the
// box's class does not derive from it.
inline void* CastPlain(const Box* box, const ClassInfo& target) {
  void* p = box->ptr;
  for (const ClassInfo* c = box->cls; c != nullptr; c = c->base) {
    if (c == &target) return p;
    if (c->to_base != nullptr) p = c->to_base(p);
  }
  return nullptr;
}

// Pushes an engine object (nil for none or destroyed), reusing its live userdata. The box
// takes the most derived class registered in this state.
void PushObject(lua_State* L, engine::Object* object, const ClassInfo& static_class);
// Pushes a plain value shared with the host, reusing the userdata while it lives.
void PushShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls);
// Pushes a plain value owned by the new userdata alone (a copy).
void PushOwned(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls);
// Pushes the class's instance metatable in this state, building it on first use.
void PushMetatable(lua_State* L, const ClassInfo& cls);
// True when cls was registered in this state.
bool IsRegistered(lua_State* L, const ClassInfo& cls);
// A registration may bind a nearer class for types pushed before: forget what was found.
void ForgetNearestClasses(lua_State* L);

// The name used for "got ..." in argument errors: a host class name or Lua's type name.
std::string TypeNameAt(lua_State* L, int idx);
// Throws the ArgumentError for the value at idx. Out of line and cold: the texts are made
// only when raising, never on an adapter's call path.
[[noreturn, gnu::cold]] void ThrowBadArgument(lua_State* L, int idx, std::string_view expected);

// Pushes registry[key] (a light userdata key).
inline void PushRegistryField(lua_State* L, const void* key) {
  lua_pushlightuserdata(L, const_cast<void*>(key));
  lua_rawget(L, LUA_REGISTRYINDEX);
}
// registry[key] = value on top (popped).
void SetRegistryField(lua_State* L, const void* key);
// Pushes registry[key], creating an empty table there first when missing.
void PushRegistryTable(lua_State* L, const void* key);

// Interned copy of a name; lives for the process (names of adapters and variables).
const char* Intern(std::string_view text);

// Pushes text then raises it as a script error with Lua's position prefix. Call as
// `return RaiseText(L, text)` from a frame that owns nothing needing destruction.
int RaiseText(lua_State* L, std::string_view text);

// Installs the per-state internals: identity caches and the shared "__eq". Called by State.
void InstallHostObjects(lua_State* L);

// Metamethods shared by every class table (statics) and library table.
int StaticIndex(lua_State* L);     // upvalues: statics table, base ClassInfo or nil
int StaticNewIndex(lua_State* L);  // upvalues: statics table

}  // namespace engine::lua
