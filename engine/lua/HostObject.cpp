// Host objects on the script side: the userdata box, its metatable and the identity cache.
#include "engine/lua/HostObject.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "engine/lua/Messages.h"
#include "engine/lua/ScriptError.h"

namespace engine::lua {

namespace {

char kObjectCacheKey;
char kNearestClassKey;  // dynamic type without a binding -> nearest bound class
char kSharedCacheKey;
char kEqKey;
char kToStringKey;
char kGcKey;

// -- Metamethods ---------------------------------------------------------------------------

int BoxGc(lua_State* L) {
  if (Box* box = ToBox(L, 1)) {
    box->~Box();
    box->magic = 0;
  }
  return 0;
}

int BoxEq(lua_State* L) {
  Box* a = ToBox(L, 1);
  Box* b = ToBox(L, 2);
  if (a == nullptr || b == nullptr) {
    lua_pushboolean(L, lua_rawequal(L, 1, 2));
    return 1;
  }
  if (a->cls->is_object && b->cls->is_object) {
    const auto* oa = a->alive() ? static_cast<const engine::Object*>(a->ptr) : nullptr;
    const auto* ob = b->alive() ? static_cast<const engine::Object*>(b->ptr) : nullptr;
    lua_pushboolean(L, engine::ObjectEquals(oa, ob));
  } else {
    lua_pushboolean(L, a->ptr == b->ptr);
  }
  return 1;
}

int BoxToString(lua_State* L) {
  Box* box = ToBox(L, 1);
  if (box == nullptr) {
    lua_pushstring(L, "?");
    return 1;
  }
  if (box->cls->is_object) {
    if (!box->alive()) {
      lua_pushstring(L, "null");
      return 1;
    }
    const auto* object = static_cast<const engine::Object*>(box->ptr);
    lua_pushstring(L, object->name().c_str());
    lua_pushstring(L, " (");
    lua_pushstring(L, box->cls->name.c_str());
    lua_pushstring(L, ")");
    lua_concat(L, 4);
    return 1;
  }
  lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->ptr);
  return 1;
}

// upvalues: flat member table, class info (light userdata)
// Scripts reach every field and method through here, so each costs one raw read. As a
// metamethod it gets exactly (object, key); the read replaces the key on top with the
// member. Member tables hold functions and variables' PropEntry userdata only.
int InstanceIndex(lua_State* L) {
  if (lua_gettop(L) != 2) [[unlikely]] lua_settop(L, 2);  // called by hand with extras
  lua_rawget(L, lua_upvalueindex(1));
  if (const auto* entry = static_cast<const PropEntry*>(lua_touserdata(L, 2))) {
    return entry->get(L, entry);  // the object stays at 1, the entry sits at 2
  }
  return 1;
}

[[gnu::cold, gnu::noinline]] int RaiseNoMember(lua_State* L) {
  const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
  const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
  return RaiseText(L, Format(kNoMember, {key, cls->name}));
}

[[gnu::cold, gnu::noinline]] int RaiseReadOnly(lua_State* L, const PropEntry* entry) {
  return RaiseText(L, Format(kReadOnly, {entry->name}));
}

// (object, key, value): the key is copied for the read so the value stays at 3 for the
// setter; the entry above it is left for the call's end to drop.
int InstanceNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (const auto* entry = static_cast<const PropEntry*>(lua_touserdata(L, -1))) {
    if (entry->set == nullptr) [[unlikely]] return RaiseReadOnly(L, entry);
    return entry->set(L, entry);
  }
  return RaiseNoMember(L);
}

void CopyPairs(lua_State* L, int from, int to) {
  lua_pushnil(L);
  while (lua_next(L, from) != 0) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, to);
  }
}

void BuildMetatable(lua_State* L, const ClassInfo& cls) {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &cls; c != nullptr; c = c->base) chain.push_back(c);

  lua_newtable(L);  // mt
  const int mt = lua_gettop(L);
  lua_newtable(L);  // flat members
  const int flat = lua_gettop(L);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    PushRegistryField(L, &(*it)->members_key);
    if (lua_istable(L, -1)) CopyPairs(L, lua_gettop(L), flat);
    lua_pop(L, 1);
    PushRegistryField(L, &(*it)->meta_key);
    if (lua_istable(L, -1)) CopyPairs(L, lua_gettop(L), mt);
    lua_pop(L, 1);
  }
  lua_pushvalue(L, flat);
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(&cls));
  lua_pushcclosure(L, InstanceIndex, 2);
  lua_setfield(L, mt, "__index");
  lua_pushvalue(L, flat);
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(&cls));
  lua_pushcclosure(L, InstanceNewIndex, 2);
  lua_setfield(L, mt, "__newindex");
  lua_pop(L, 1);  // flat
  // One shared function value each: Lua 5.1 calls "__eq" only when both operands carry
  // the very same metamethod, and objects of two classes must still compare.
  PushRegistryField(L, &kGcKey);
  lua_setfield(L, mt, "__gc");
  PushRegistryField(L, &kToStringKey);
  lua_setfield(L, mt, "__tostring");
  if (cls.is_object) {
    PushRegistryField(L, &kEqKey);
    lua_setfield(L, mt, "__eq");
  }
  lua_pushvalue(L, mt);
  SetRegistryField(L, &cls.metatable_key);
}

Box* NewBox(lua_State* L, const ClassInfo& cls) {
  void* memory = lua_newuserdata(L, sizeof(Box));
  Box* box = new (memory) Box();
  box->cls = &cls;
  PushMetatable(L, cls);
  lua_setmetatable(L, -2);
  return box;
}

}  // namespace

bool IsRegistered(lua_State* L, const ClassInfo& cls) {
  PushRegistryField(L, &cls.members_key);
  const bool yes = lua_istable(L, -1);
  lua_pop(L, 1);
  return yes;
}

void ForgetNearestClasses(lua_State* L) {
  lua_pushnil(L);
  SetRegistryField(L, &kNearestClassKey);
}

void PushMetatable(lua_State* L, const ClassInfo& cls) {
  PushRegistryField(L, &cls.metatable_key);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  BuildMetatable(L, cls);
}

namespace {

int Depth(const ClassInfo& cls) {
  int n = 0;
  for (const ClassInfo* c = cls.base; c != nullptr; c = c->base) ++n;
  return n;
}

// The most derived class registered in this state that the object is one of: its own type's,
// or for a type without a binding (a mesh renderer) the nearest bound base, so it keeps the
// members that base gives. Per dynamic type, remembered in the state.
const ClassInfo* RegisteredClassOf(lua_State* L, const engine::Object& object) {
  const std::type_info& type = typeid(object);
  if (ClassInfo* own = FindClass(type); own != nullptr && IsRegistered(L, *own)) return own;
  PushRegistryField(L, &kNearestClassKey);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    SetRegistryField(L, &kNearestClassKey);
  }
  lua_pushlightuserdata(L, const_cast<std::type_info*>(&type));
  lua_rawget(L, -2);
  if (lua_islightuserdata(L, -1)) {
    const auto* known = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return known;
  }
  lua_pop(L, 1);
  const ClassInfo* best = nullptr;
  ForEachClass([&](const ClassInfo& c) {
    if (c.holds == nullptr || !c.holds(&object) || !IsRegistered(L, c)) return;
    if (best == nullptr || Depth(c) > Depth(*best)) best = &c;
  });
  lua_pushlightuserdata(L, const_cast<std::type_info*>(&type));
  if (best != nullptr) {
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(best));
  } else {
    lua_pushboolean(L, 0);
  }
  lua_rawset(L, -3);
  lua_pop(L, 1);
  return best;
}

}  // namespace

void PushObject(lua_State* L, engine::Object* object, const ClassInfo& static_class) {
  if (object == nullptr || object->destroyed()) {
    lua_pushnil(L);
    return;
  }
  PushRegistryField(L, &kObjectCacheKey);
  lua_pushlightuserdata(L, object);
  lua_rawget(L, -2);
  if (Box* cached = ToBox(L, -1); cached != nullptr && cached->cell == object->cell()) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  const ClassInfo* cls = RegisteredClassOf(L, *object);
  if (cls == nullptr || !cls->DerivesFrom(static_class)) cls = &static_class;
  Box* box = NewBox(L, *cls);
  box->ptr = object;
  box->cell = object->cell();
  lua_pushlightuserdata(L, object);
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

void PushShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls) {
  if (ptr == nullptr) {
    lua_pushnil(L);
    return;
  }
  PushRegistryField(L, &kSharedCacheKey);
  lua_pushlightuserdata(L, ptr);
  lua_rawget(L, -2);
  if (Box* cached = ToBox(L, -1); cached != nullptr && cached->owner == owner && cached->cls == &cls) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  Box* box = NewBox(L, cls);
  box->ptr = ptr;
  box->owner = std::move(owner);
  lua_pushlightuserdata(L, ptr);
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

void PushOwned(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls) {
  Box* box = NewBox(L, cls);
  box->ptr = ptr;
  box->owner = std::move(owner);
}

std::string TypeNameAt(lua_State* L, int idx) {
  if (Box* box = ToBox(L, idx)) return box->cls->name.empty() ? "userdata" : box->cls->name;
  return lua_typename(L, lua_type(L, idx));
}

void ThrowBadArgument(lua_State* L, int idx, std::string_view expected) {
  throw ArgumentError(idx, std::string(expected), TypeNameAt(L, idx));
}

void SetRegistryField(lua_State* L, const void* key) {
  lua_pushlightuserdata(L, const_cast<void*>(key));
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void PushRegistryTable(lua_State* L, const void* key) {
  PushRegistryField(L, key);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  SetRegistryField(L, key);
}

const char* Intern(std::string_view text) {
  static std::mutex mutex;
  static std::unordered_set<std::string> names;
  std::lock_guard lock(mutex);
  return names.emplace(text).first->c_str();
}

int RaiseText(lua_State* L, std::string_view text) {
  luaL_where(L, 1);
  lua_pushlstring(L, text.data(), text.size());
  lua_concat(L, 2);
  return lua_error(L);
}

void InstallHostObjects(lua_State* L) {
  for (const char* key : {&kObjectCacheKey, &kSharedCacheKey}) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    SetRegistryField(L, key);
  }
  lua_pushcfunction(L, BoxEq);
  SetRegistryField(L, &kEqKey);
  lua_pushcfunction(L, BoxToString);
  SetRegistryField(L, &kToStringKey);
  lua_pushcfunction(L, BoxGc);
  SetRegistryField(L, &kGcKey);
}

// Called by hand (getmetatable(Logger).__newindex(1, "x", 2)) the first operand may be
// anything; raw access to a non-table would crash.
[[gnu::cold, gnu::noinline]] int RaiseNotATable(lua_State* L, const char* metamethod) {
  return RaiseText(L, Format(kBadArgument, {"1", metamethod, "table", TypeNameAt(L, 1)}));
}

int StaticIndex(lua_State* L) {
  if (!lua_istable(L, 1)) [[unlikely]] return RaiseNotATable(L, "__index");
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (const auto* entry = static_cast<const PropEntry*>(lua_touserdata(L, -1))) {
    return entry->get(L, entry);
  }
  lua_pop(L, 1);
  // Inherited statics and methods: the base class's table, looked up when asked, so a
  // base registered after its derived class still serves it.
  if (const auto* base = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)))) {
    PushRegistryField(L, &base->class_table_key);
    if (lua_istable(L, -1)) {
      lua_pushvalue(L, 2);
      lua_gettable(L, -2);
      return 1;
    }
  }
  lua_pushnil(L);
  return 1;
}

int StaticNewIndex(lua_State* L) {
  if (!lua_istable(L, 1)) [[unlikely]] return RaiseNotATable(L, "__newindex");
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (const auto* entry = static_cast<const PropEntry*>(lua_touserdata(L, -1))) {
    if (entry->set == nullptr) [[unlikely]] return RaiseReadOnly(L, entry);
    return entry->set(L, entry);
  }
  lua_pop(L, 1);
  lua_rawset(L, 1);  // scripts may add their own fields to a class or library table
  return 0;
}

}  // namespace engine::lua
