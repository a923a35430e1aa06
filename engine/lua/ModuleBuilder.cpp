// Registration of host types into named script modules: the module and its helpers.
#include "engine/lua/ModuleBuilder.h"

#include "engine/lua/Messages.h"

namespace engine::lua {

namespace {

// Pushes t[name] when it is a table, else a new table stored there.
void PushChildTable(lua_State* L, const TableRef& t, std::string_view name) {
  // Raw access keeps metatables out of it: a class or library table may be the parent, and its
  // __index or __newindex must not answer here. A value under name that is not a table is
  // replaced.
  t.Push(L);
  lua_pushlstring(L, name.data(), name.size());
  lua_rawget(L, -2);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -2);
    // The stack is parent, child, name, child, so -4 is the parent; the store pops two and leaves
    // the child on top.
    lua_rawset(L, -4);
  }
  lua_remove(L, -2);
}

// The reference is taken before the pop, so the table stays reachable throughout.
TableRef PopTable(lua_State* L) {
  TableRef t = TableRef::FromStack(L, -1);
  lua_pop(L, 1);
  return t;
}

// A fresh table stored in the registry under key; pushed.
void PushFreshRegistryTable(lua_State* L, const void* key) {
  lua_newtable(L);
  lua_pushvalue(L, -1);
  SetRegistryField(L, key);
}

// upvalue 1: the variable's name.
int ReadOnlyField(lua_State* L) {
  // __newindex receives table, key and value, so the key is at 2. A key that is neither string nor
  // number gives null and is shown as "?".
  const char* name = lua_tostring(L, 2);
  return RaiseText(L, Format(kReadOnly, {name ? name : "?"}));
}

}  // namespace

namespace {
// Its address is the registry key; the value is not read.
const char kRegistrationLogKey = 0;
}  // namespace

void NoteRegistration(lua_State* L, std::string_view module, std::string_view name, std::string_view kind) {
  PushRegistryField(L, &kRegistrationLogKey);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    PushFreshRegistryTable(L, &kRegistrationLogKey);
  }
  std::string entry(module);
  entry += '\t';
  entry += name;
  entry += '\t';
  entry += kind;
  lua_pushlstring(L, entry.data(), entry.size());
  // With the entry on top the log is at -2, both for the length and for the store, which appends
  // at length + 1 and pops the entry.
  lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
  lua_pop(L, 1);
}

std::vector<Registration> Registrations(lua_State* L) {
  std::vector<Registration> out;
  PushRegistryField(L, &kRegistrationLogKey);
  if (lua_istable(L, -1)) {
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, -1, i);
      const std::string entry = lua_tostring(L, -1);
      lua_pop(L, 1);
      // For "UI\tStyle\tenum" a is 2 and b is 8, giving "UI", five characters from 3 ("Style") and
      // the rest from 9 ("enum").
      const size_t a = entry.find('\t'), b = entry.find('\t', a + 1);
      out.push_back({entry.substr(0, a), entry.substr(a + 1, b - a - 1), entry.substr(b + 1)});
    }
  }
  lua_pop(L, 1);
  return out;
}

ModuleBuilder Module(lua_State* L, std::string_view name) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  TableRef globals = PopTable(L);
  ModuleBuilder global(L, std::move(globals), "");
  if (name.empty()) return global;
  return global.Module(name);
}

ModuleBuilder ModuleBuilder::Module(std::string_view name) const {
  PushChildTable(m_L, m_table, name);
  return ModuleBuilder(m_L, PopTable(m_L), Qualify(name));
}

LibraryBuilder ModuleBuilder::Library(std::string_view name) {
  TableRef table;
  TableRef statics = detail::BeginLibrary(m_L, m_table, name, &table);
  NoteRegistration(m_L, m_path, name, "library");
  return LibraryBuilder(*this, std::move(table), std::move(statics), std::string(name));
}

namespace detail {

void SetField(lua_State* L, const TableRef& t, std::string_view name) {
  t.Push(L);
  lua_pushlstring(L, name.data(), name.size());
  // The stack is value, table, name, so -3 is the caller's value. The final pop of two removes the
  // table and that value.
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

ClassTables BeginClass(lua_State* L, const TableRef& module, const std::string& path,
                       ClassInfo& info, std::string_view name, const ClassInfo* base) {
  info.name = name.empty() ? ShortTypeName(info.type.name()) : std::string(name);
  info.full_name = path.empty() ? info.name : path + "." + info.name;
  info.base = base;
  RememberClass(info);
  ForgetNearestClasses(L);
  NoteRegistration(L, path, info.name, "class");

  ClassTables t;
  // Members and meta start empty on each registration, while the class table below is reused, so
  // functions already put in a module of the same name survive.
  PushFreshRegistryTable(L, &info.members_key);
  t.members = PopTable(L);
  PushFreshRegistryTable(L, &info.meta_key);
  t.meta = PopTable(L);
  lua_pushnil(L);
  SetRegistryField(L, &info.metatable_key);  // rebuilt from the new members on first push

  PushChildTable(L, module, info.name);
  lua_pushvalue(L, -1);
  SetRegistryField(L, &info.class_table_key);
  lua_newtable(L);  // statics
  lua_pushvalue(L, -1);
  t.statics = PopTable(L);
  lua_newtable(L);  // the class table's metatable
  // Above the class table lie statics and the new metatable, so -2 is statics. StaticIndex gets it
  // with the base's ClassInfo, or nil when there is no base.
  lua_pushvalue(L, -2);
  if (base != nullptr) lua_pushlightuserdata(L, const_cast<ClassInfo*>(base));
  else lua_pushnil(L);
  lua_pushcclosure(L, StaticIndex, 2);
  lua_setfield(L, -2, "__index");
  lua_pushvalue(L, -2);
  lua_pushcclosure(L, StaticNewIndex, 1);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, -3);
  lua_pop(L, 1);  // statics
  t.class_table = PopTable(L);
  return t;
}

void BeginDelegate(lua_State* L, ClassInfo& info, std::string_view name, const std::string& full_name,
                   lua_CFunction add, lua_CFunction sub, lua_CFunction eq) {
  info.name = std::string(name);
  info.full_name = full_name;
  info.base = &ClassOf<CallbackBase>();
  // "Pelkar.UI.OnFinish" is logged under module "Pelkar.UI"; a name without a dot goes under "",
  // the global module.
  const size_t dot = full_name.rfind('.');
  NoteRegistration(L, dot == std::string::npos ? std::string_view() : std::string_view(full_name).substr(0, dot), name,
                   "constructor");
  RememberClass(info);
  // Left empty: a callback type adds no members of its own and has CallbackBase as its base.
  PushFreshRegistryTable(L, &info.members_key);
  lua_pop(L, 1);
  PushFreshRegistryTable(L, &info.meta_key);
  lua_pushcfunction(L, add);
  lua_setfield(L, -2, "__add");
  lua_pushcfunction(L, sub);
  lua_setfield(L, -2, "__sub");
  lua_pushcfunction(L, eq);
  lua_setfield(L, -2, "__eq");
  lua_pop(L, 1);
  lua_pushnil(L);
  SetRegistryField(L, &info.metatable_key);
}

TableRef BeginEnum(lua_State* L, const TableRef& module, EnumInfo& info, std::string_view name) {
  info.name = std::string(name);
  // info is passed in and may hold an earlier registration's values, which must not mix with the
  // new ones.
  info.values.clear();
  PushChildTable(L, module, name);
  // The values stay out of the visible table because Lua calls __newindex just for absent keys;
  // stored there directly, they could be overwritten without the read-only error.
  lua_newtable(L);  // values
  lua_newtable(L);  // metatable of the visible table
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, ReadOnlyField);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, -3);
  TableRef values = PopTable(L);
  lua_pop(L, 1);
  return values;
}

void EndEnum(lua_State* L, const TableRef& values, EnumInfo& info) {
  lua_pushlightuserdata(L, &info);
  lua_pushcclosure(L, EnumIntToEnum, 1);
  // Stored among the values, IntToEnum is found through __index and is covered by the same write
  // guard.
  SetField(L, values, "IntToEnum");
}

TableRef BeginLibrary(lua_State* L, const TableRef& module, std::string_view name, TableRef* table) {
  PushChildTable(L, module, name);
  lua_newtable(L);  // statics
  lua_newtable(L);  // metatable
  lua_pushvalue(L, -2);
  // The nil fills the base upvalue, since a library has no base class.
  lua_pushnil(L);
  lua_pushcclosure(L, StaticIndex, 2);
  lua_setfield(L, -2, "__index");
  lua_pushvalue(L, -2);
  lua_pushcclosure(L, StaticNewIndex, 1);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, -3);
  // Statics lies above the visible table, so it has to be popped first.
  TableRef statics = PopTable(L);
  *table = PopTable(L);
  return statics;
}

}  // namespace detail

}  // namespace engine::lua
