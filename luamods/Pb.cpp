// The "pb" Lua module: schema-driven Protocol Buffers encoding and decoding of Lua tables.
/*
** Script use, as the published module documents it:
**   assert(pb.load(descriptor_set_bytes))        --> true, #bytes + 1 (false, offset)
**   local s = pb.encode("pkg.Msg", {id = 1, kind = "HERO", tags = {"a"}})
**   local t = pb.decode(".pkg.Msg", s)          --> {id = 1, kind = "HERO", ...}
**   pb.enum("pkg.Kind", 1)                       --> "HERO"
**   for name, number, type in pb.fields("pkg.Msg") do ... end
**
** Functions: load, loadfile, encode, decode, pack, unpack, clear, type, types, field,
** fields, typefmt, enum, defaults, hook, encode_hook, option, state, tohex, fromhex,
** result; submodules "pb.buffer", "pb.slice", "pb.conv", "pb.io", "pb.unsafe".
**
** Schemas come from descriptor bytes into the module's own store (PbSchema.h): loads
** never fail on what a schema says, only on bytes that do not parse. Types given again
** replace the old definition; types named but not loaded stay placeholders whose
** fields are skipped until they arrive.
**
** Options (pb.option): enum_as_name / enum_as_value; int64_as_number / int64_as_string
** / int64_as_hexstring; auto_default_values / use_default_values / no_default_values /
** use_default_metatable; enable_hooks / disable_hooks; enable_enchooks /
** disable_enchooks; encode_default_values / no_encode_default_values;
** decode_default_array / no_decode_default_array; decode_default_message /
** no_decode_default_message; encode_order / no_encode_order.
*/
#include "luamods/LuaMods.h"

#include <cstring>
#include <new>
#include <string>

#include <lua.hpp>

#include "luamods/internal/PbModule.h"

namespace engine::lua::pb {


namespace {

// -- States -------------------------------------------------------------------------

struct StateBox {
  PbSchema* schema;
};

int StateGc(lua_State* L) {
  auto* box = static_cast<StateBox*>(luaL_checkudata(L, 1, kStateMeta));
  delete box->schema;
  box->schema = nullptr;
  return 0;
}

int StateToString(lua_State* L) {
  lua_pushfstring(L, "pb.State: %p", lua_touserdata(L, 1));
  return 1;
}

// Pushes a new, empty "pb.State".
PbSchema& NewState(lua_State* L) {
  auto* box = static_cast<StateBox*>(lua_newuserdata(L, sizeof(StateBox)));
  box->schema = nullptr;
  luaL_getmetatable(L, kStateMeta);
  lua_setmetatable(L, -2);
  box->schema = new (std::nothrow) PbSchema();
  if (box->schema == nullptr) luaL_error(L, "not enough memory");
  return *box->schema;
}

void ClearTable(lua_State* L, int t) {
  lua_pushnil(L);
  while (lua_next(L, t) != 0) {
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_pushnil(L);
    lua_rawset(L, t);
  }
}

// Built defaults hold values in the form the options gave them, and types by address.
void ForgetDefaults(lua_State* L) { ClearTable(L, lua_upvalueindex(kDefaultsUp)); }

void ForgetType(lua_State* L, const PbType* t) {
  lua_pushlightuserdata(L, const_cast<PbType*>(t));
  lua_pushnil(L);
  lua_rawset(L, lua_upvalueindex(kDefaultsUp));
  for (int up : {kUserDefaultsUp, kHooksUp, kEncHooksUp}) {
    lua_pushlstring(L, t->name.data(), t->name.size());
    lua_pushnil(L);
    lua_rawset(L, lua_upvalueindex(up));
  }
}

const PbType* CheckType(lua_State* L, PbSchema& schema, int arg, const char* error = nullptr) {
  size_t len;
  const char* name = luaL_checklstring(L, arg, &len);
  const PbType* t = schema.Find(std::string_view(name, len));
  if (t == nullptr) {
    luaL_argerror(L, arg, error != nullptr ? error : lua_pushfstring(L, "type '%s' does not exists", name));
  }
  return t;
}

const PbType* CheckMessageType(lua_State* L, PbSchema& schema, int arg) {
  const PbType* t = CheckType(L, schema, arg);
  if (t->is_enum) luaL_argerror(L, arg, lua_pushfstring(L, "type '%s' does not exists", lua_tostring(L, arg)));
  return t;
}

// -- Loading --------------------------------------------------------------------------

int LoadBytes(lua_State* L, const char* data, size_t size) {
  PbSchema& schema = PushCurrentSchema(L);
  const PbSchema::LoadResult r = schema.Load(data, size);
  if (r.ok) ForgetDefaults(L);
  lua_pushboolean(L, r.ok);
  lua_pushnumber(L, static_cast<lua_Number>(r.pos));
  return 2;
}

int Pb_load(lua_State* L) {
  const PbSlice s = CheckData(L, 1);
  return LoadBytes(L, s.p, s.Left());
}

int Pb_loadfile(lua_State* L) {
  const char* name = CheckFileName(L, 1);
  if (name == nullptr) return NulNameError(L);
  if (!PushFileBytes(L, name)) return 3;
  size_t size;
  const char* data = lua_tolstring(L, -1, &size);
  return LoadBytes(L, data, size);
}

// -- Encoding and decoding ----------------------------------------------------------

// The reusable encode buffer lives in the holder table while no encode runs; a nested
// encode (from a hook) or one after an error makes its own.
PbBuffer* TakeScratch(lua_State* L) {
  lua_rawgeti(L, lua_upvalueindex(kCurrentUp), 2);
  if (PbBuffer* b = ToBuffer(L, -1)) {
    lua_pushnil(L);
    lua_rawseti(L, lua_upvalueindex(kCurrentUp), 2);
    b->size = 0;
    return b;
  }
  lua_pop(L, 1);
  return NewBuffer(L);
}

void ReturnScratch(lua_State* L, int idx) {
  PbBuffer* b = ToBuffer(L, idx);
  if (b->cap > (1u << 20)) b->Release();  // do not keep a huge one around
  b->size = 0;
  lua_pushvalue(L, idx);
  lua_rawseti(L, lua_upvalueindex(kCurrentUp), 2);
}

// Encodes the table at `table` as a message of `t` and pushes the bytes.
int EncodeToString(lua_State* L, const PbType* t, int table, bool ordered = false) {
  PbBuffer* b = TakeScratch(L);
  const int scratch = lua_gettop(L);
  EncodeMessage(L, t, table, b, 0, ordered);
  lua_pushlstring(L, b->data != nullptr ? b->data : "", b->size);
  ReturnScratch(L, scratch);
  return 1;
}

// Decodes the data at `data` as a message of `t` into a new table on the stack top.
void DecodeToTable(lua_State* L, const PbType* t, int data) {
  const PbSlice s = lua_isnoneornil(L, data) ? PbSlice{"", "", ""} : CheckData(L, data);
  NewMessageTable(L, t);
  DecodeMessage(L, t, s, lua_gettop(L), 0);
}

int Pb_encode(lua_State* L) {
  lua_settop(L, 3);
  PbSchema& schema = PushCurrentSchema(L);  // anchored for the whole call
  const PbType* t = CheckMessageType(L, schema, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  if (PbBuffer* out = ToBuffer(L, 3)) {
    EncodeMessage(L, t, 2, out, 0);
    lua_pushvalue(L, 3);
    return 1;
  }
  return EncodeToString(L, t, 2);
}

int Pb_decode(lua_State* L) {
  lua_settop(L, 3);
  PbSchema& schema = PushCurrentSchema(L);
  const PbType* t = CheckMessageType(L, schema, 1);
  if (lua_isnoneornil(L, 3)) {
    DecodeToTable(L, t, 2);
    return 1;
  }
  luaL_checktype(L, 3, LUA_TTABLE);
  const PbSlice s = lua_isnoneornil(L, 2) ? PbSlice{"", "", ""} : CheckData(L, 2);
  DecodeMessage(L, t, s, 3, 0);
  lua_pushvalue(L, 3);
  return 1;
}

// pb.pack(type, v1, v2, ...): the values of the fields in number order.
int Pb_pack(lua_State* L) {
  const int nargs = lua_gettop(L);
  PbSchema& schema = PushCurrentSchema(L);
  const PbType* t = CheckMessageType(L, schema, 1);
  lua_createtable(L, 0, nargs);
  const int table = lua_gettop(L);
  for (int i = 2; i <= nargs && static_cast<size_t>(i - 2) < t->sorted.size(); ++i) {
    const PbField* f = t->sorted[i - 2];
    lua_pushlstring(L, f->name.data(), f->name.size());
    lua_pushvalue(L, i);
    lua_rawset(L, table);
  }
  return EncodeToString(L, t, table, true);
}

// pb.unpack(data, type): the values of the fields in number order.
int Pb_unpack(lua_State* L) {
  luaL_checkany(L, 1);
  lua_settop(L, 2);
  PbSchema& schema = PushCurrentSchema(L);
  const PbType* t = CheckMessageType(L, schema, 2);
  DecodeToTable(L, t, 1);
  const int table = lua_gettop(L);
  luaL_checkstack(L, static_cast<int>(t->sorted.size()) + 1, "too many fields");
  for (const PbField* f : t->sorted) {
    lua_pushlstring(L, f->name.data(), f->name.size());
    lua_rawget(L, table);
  }
  return static_cast<int>(t->sorted.size());
}

// -- Introspection ------------------------------------------------------------------

const char* KindName(const PbType* t) { return t->is_enum ? "enum" : t->is_map ? "map" : "message"; }

int PushTypeInfo(lua_State* L, const PbType* t) {
  lua_pushlstring(L, t->name.data(), t->name.size());
  const std::string_view base = t->BaseName();
  lua_pushlstring(L, base.data(), base.size());
  lua_pushstring(L, KindName(t));
  return 3;
}

// name, number, type, default, label [, oneof name, oneof index]
int PushFieldInfo(lua_State* L, const PbType* owner, const PbField* f) {
  if (owner->is_enum) {
    lua_pushlstring(L, f->name.data(), f->name.size());
    lua_pushnumber(L, f->number);
    return 2;
  }
  lua_pushlstring(L, f->name.data(), f->name.size());
  lua_pushnumber(L, f->number);
  if (f->type != nullptr) lua_pushlstring(L, f->type->name.data(), f->type->name.size());
  else lua_pushstring(L, TypeName(f->TypeId()));
  if (f->has_default) lua_pushlstring(L, f->default_value.data(), f->default_value.size());
  else lua_pushnil(L);
  lua_pushstring(L, !f->repeated ? "optional" : f->packed ? "packed" : "repeated");
  if (f->oneof == 0) return 5;
  const std::string& oneof = owner->oneofs[f->oneof - 1];
  lua_pushlstring(L, oneof.data(), oneof.size());
  lua_pushnumber(L, f->oneof);
  return 7;
}

int Pb_type(lua_State* L) {
  size_t len;
  const char* name = luaL_checklstring(L, 1, &len);
  const PbType* t = PushCurrentSchema(L).Find(std::string_view(name, len));
  return t != nullptr ? PushTypeInfo(L, t) : 0;
}

// The iterator of pb.types(): (state, previous name) -> the next type, so a loop may
// also start after a given type.
int TypesNext(lua_State* L) {
  size_t len = 0;
  const char* prev = lua_isstring(L, 2) ? lua_tolstring(L, 2, &len) : "";
  const PbType* t = PushCurrentSchema(L).NextType(std::string_view(prev, len));
  return t != nullptr ? PushTypeInfo(L, t) : 0;
}

int Pb_types(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(kModuleUp));
  for (int i = 2; i <= kUpvalueCount; ++i) lua_pushvalue(L, lua_upvalueindex(i));
  lua_pushcclosure(L, TypesNext, kUpvalueCount);
  lua_pushnil(L);
  lua_pushnil(L);
  return 3;
}

const PbField* FindField(lua_State* L, const PbType* t, int arg) {
  if (lua_type(L, arg) == LUA_TNUMBER) {
    const lua_Number n = lua_tonumber(L, arg);
    for (const PbField* f : t->fields) {
      if (f->number == n) return f;
    }
    return nullptr;
  }
  size_t len;
  const char* name = luaL_checklstring(L, arg, &len);
  return t->FindName(std::string_view(name, len));
}

int Pb_field(lua_State* L) {
  lua_settop(L, 2);
  PbSchema& schema = PushCurrentSchema(L);
  const PbType* t = CheckType(L, schema, 1);
  const PbField* f = FindField(L, t, 2);
  return f != nullptr ? PushFieldInfo(L, t, f) : 0;
}

// Iterator of pb.fields(type): upvalues are the module's and the type name and the
// next index last; the type is looked up again each step since scripts may clear it.
int FieldsNext(lua_State* L) {
  const int name_up = kUpvalueCount + 1;
  const int index_up = kUpvalueCount + 2;
  const size_t i = static_cast<size_t>(lua_tonumber(L, lua_upvalueindex(index_up)));
  lua_pushnumber(L, static_cast<lua_Number>(i + 1));
  lua_replace(L, lua_upvalueindex(index_up));
  size_t len;
  const char* name = lua_tolstring(L, lua_upvalueindex(name_up), &len);
  const PbType* t = PushCurrentSchema(L).Find(std::string_view(name, len));
  if (t == nullptr || i >= t->fields.size()) return 0;
  return PushFieldInfo(L, t, t->fields[i]);
}

int Pb_fields(lua_State* L) {
  PbSchema& schema = PushCurrentSchema(L);
  CheckType(L, schema, 1);
  for (int i = 1; i <= kUpvalueCount; ++i) lua_pushvalue(L, lua_upvalueindex(i));
  lua_pushvalue(L, 1);
  lua_pushnumber(L, 0);
  lua_pushcclosure(L, FieldsNext, kUpvalueCount + 2);
  return 1;
}

// Field type names and the pack formats that read and write them.
struct TypeFormat {
  const char* type;
  const char* format;
};
constexpr TypeFormat kTypeFormats[] = {
    {"double", "F"}, {"float", "f"},    {"int64", "I"},    {"uint64", "U"},   {"int32", "i"},
    {"fixed64", "X"}, {"fixed32", "x"}, {"bool", "b"},     {"string", "s"},   {"group", "s"},
    {"message", "s"}, {"bytes", "s"},   {"uint32", "u"},   {"enum", "v"},     {"sfixed32", "y"},
    {"sfixed64", "Y"}, {"sint32", "j"}, {"sint64", "J"},
};

int Pb_typefmt(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  for (const TypeFormat& tf : kTypeFormats) {
    if (std::strcmp(name, tf.type) == 0) {
      lua_pushstring(L, tf.format);
      return 1;
    }
  }
  for (const TypeFormat& tf : kTypeFormats) {
    if (std::strcmp(name, tf.format) == 0 && std::strcmp(tf.type, "group") != 0 &&
        std::strcmp(tf.type, "message") != 0 && std::strcmp(tf.type, "string") != 0) {
      lua_pushstring(L, tf.type);
      return 1;
    }
  }
  // Message and enum types by name travel as bytes and varints.
  const PbType* t = PushCurrentSchema(L).Find(name);
  if (t != nullptr) {
    lua_pushstring(L, t->is_enum ? "v" : "s");
    return 1;
  }
  lua_pushstring(L, "!");
  return 1;
}

int Pb_enum(lua_State* L) {
  lua_settop(L, 2);
  PbSchema& schema = PushCurrentSchema(L);
  const PbType* t = CheckType(L, schema, 1);
  if (lua_type(L, 2) == LUA_TNUMBER) {
    const lua_Number n = lua_tonumber(L, 2);
    if (!(n >= INT32_MIN && n <= INT32_MAX) || static_cast<int32_t>(n) != n) return 0;
    const PbField* v = t->FindNumber(static_cast<int32_t>(n));
    if (v == nullptr) return 0;
    lua_pushlstring(L, v->name.data(), v->name.size());
    return 1;
  }
  size_t len;
  const char* name = luaL_checklstring(L, 2, &len);
  const PbField* v = t->FindName(std::string_view(name, len));
  if (v == nullptr) return 0;
  lua_pushnumber(L, v->number);
  return 1;
}

// pb.defaults(type [, table or nil]); "*map" and "*array" name the metatables of
// decoded maps and arrays.
int Pb_defaults(lua_State* L) {
  const bool set = lua_gettop(L) >= 2;
  if (set && !lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);
  const char* name = luaL_checkstring(L, 1);
  if (std::strcmp(name, "*map") == 0 || std::strcmp(name, "*array") == 0 || std::strcmp(name, "*arr") == 0) {
    const char* key = name[2] == 'm' || name[1] == 'm' ? "*map" : "*array";
    lua_getfield(L, lua_upvalueindex(kUserDefaultsUp), key);
    if (set) {
      lua_pushvalue(L, 2);
      lua_setfield(L, lua_upvalueindex(kUserDefaultsUp), key);
      if (!lua_isnil(L, 2)) Module(L).container_metas = true;
    }
    return 1;
  }
  PbSchema& schema = PushCurrentSchema(L);
  const PbType* t = CheckType(L, schema, 1, "type not found");
  if (set) {
    if (!lua_isnil(L, 2)) Module(L).user_defaults = true;
    PushDefaults(L, t);  // the old one is the result
    lua_pushlstring(L, t->name.data(), t->name.size());
    lua_pushvalue(L, 2);
    lua_rawset(L, lua_upvalueindex(kUserDefaultsUp));
    return 1;
  }
  PushDefaults(L, t);
  return 1;
}

int HookAccess(lua_State* L, int up) {
  const bool set = lua_gettop(L) >= 2;
  lua_settop(L, 2);
  PbSchema& schema = PushCurrentSchema(L);
  const PbType* t = CheckType(L, schema, 1);
  if (set && !lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_pushlstring(L, t->name.data(), t->name.size());
  lua_rawget(L, lua_upvalueindex(up));
  if (set) {
    lua_pushlstring(L, t->name.data(), t->name.size());
    lua_pushvalue(L, 2);
    lua_rawset(L, lua_upvalueindex(up));
  }
  return 1;
}

int Pb_hook(lua_State* L) { return HookAccess(L, kHooksUp); }
int Pb_encode_hook(lua_State* L) { return HookAccess(L, kEncHooksUp); }

int Pb_clear(lua_State* L) {
  if (lua_isnoneornil(L, 1)) {
    NewState(L);
    lua_rawseti(L, lua_upvalueindex(kCurrentUp), 1);
    for (int up : {kDefaultsUp, kUserDefaultsUp, kHooksUp, kEncHooksUp}) ClearTable(L, lua_upvalueindex(up));
    return 0;
  }
  size_t len;
  const char* name = luaL_checklstring(L, 1, &len);
  lua_settop(L, 2);
  PbSchema& schema = PushCurrentSchema(L);
  PbType* t = schema.FindMutable(std::string_view(name, len));
  if (t == nullptr) return 0;
  if (lua_isnoneornil(L, 2)) {
    ForgetType(L, t);
    schema.ClearType(t);
    return 0;
  }
  if (const PbField* f = FindField(L, t, 2)) schema.ClearField(t, f);
  lua_pushlightuserdata(L, t);
  lua_pushnil(L);
  lua_rawset(L, lua_upvalueindex(kDefaultsUp));
  return 0;
}

int Pb_option(lua_State* L) {
  static const char* const kNames[] = {
      "enum_as_name",          "enum_as_value",          "int64_as_number",
      "int64_as_string",       "int64_as_hexstring",     "auto_default_values",
      "no_default_values",     "use_default_values",     "use_default_metatable",
      "enable_hooks",          "disable_hooks",          "enable_enchooks",
      "disable_enchooks",      "encode_default_values",  "no_encode_default_values",
      "decode_default_array",  "no_decode_default_array", "encode_order",
      "no_encode_order",       "decode_default_message", "no_decode_default_message",
      nullptr};
  PbOptions& o = Module(L).options;
  switch (luaL_checkoption(L, 1, nullptr, kNames)) {
    case 0: o.enum_as_name = true; break;
    case 1: o.enum_as_name = false; break;
    case 2: o.int64 = Int64Mode::kNumber; break;
    case 3: o.int64 = Int64Mode::kString; break;
    case 4: o.int64 = Int64Mode::kHexString; break;
    case 5: o.defaults = DefaultMode::kAuto; break;
    case 6: o.defaults = DefaultMode::kNone; break;
    case 7: o.defaults = DefaultMode::kCopy; break;
    case 8: o.defaults = DefaultMode::kMetatable; break;
    case 9: o.hooks = true; break;
    case 10: o.hooks = false; break;
    case 11: o.encode_hooks = true; break;
    case 12: o.encode_hooks = false; break;
    case 13: o.encode_default_values = true; break;
    case 14: o.encode_default_values = false; break;
    case 15: o.decode_default_array = true; break;
    case 16: o.decode_default_array = false; break;
    case 17: o.encode_order = true; break;
    case 18: o.encode_order = false; break;
    case 19: o.decode_default_message = true; break;
    default: o.decode_default_message = false; break;
  }
  ForgetDefaults(L);
  return 0;
}

// pb.state(): the current state; pb.state(s): makes s current; pb.state(nil): starts
// an empty one. Both setters return the previous state.
int Pb_state(lua_State* L) {
  const bool set = lua_gettop(L) >= 1;
  PushCurrentSchema(L);
  if (!set) return 1;
  if (lua_isnil(L, 1)) NewState(L);
  else luaL_checkudata(L, 1, kStateMeta), lua_pushvalue(L, 1);
  lua_rawseti(L, lua_upvalueindex(kCurrentUp), 1);
  ForgetDefaults(L);
  return 1;
}

// -- Byte helpers -------------------------------------------------------------------

int Pb_tohex(lua_State* L) {
  const PbSlice s = ArgRange(L, CheckData(L, 1), 2);
  return PushHex(L, s.p, s.Left());
}

int Pb_result(lua_State* L) {
  const PbSlice s = ArgRange(L, CheckData(L, 1), 2);
  lua_pushlstring(L, s.p, s.Left());
  return 1;
}

int Pb_fromhex(lua_State* L) {
  size_t len;
  const char* s = luaL_checklstring(L, 1, &len);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  int high = -1;
  for (size_t i = 0; i < len; ++i) {
    const char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) continue;  // spaces and separators
    if (high < 0) {
      high = d;
    } else {
      luaL_addchar(&b, static_cast<char>(high << 4 | d));
      high = -1;
    }
  }
  luaL_pushresult(&b);
  return 1;
}

const luaL_Reg kFunctions[] = {
    {"load", Pb_load},       {"loadfile", Pb_loadfile},   {"encode", Pb_encode},
    {"decode", Pb_decode},   {"pack", Pb_pack},           {"unpack", Pb_unpack},
    {"clear", Pb_clear},     {"type", Pb_type},           {"types", Pb_types},
    {"field", Pb_field},     {"fields", Pb_fields},       {"typefmt", Pb_typefmt},
    {"enum", Pb_enum},       {"defaults", Pb_defaults},   {"hook", Pb_hook},
    {"encode_hook", Pb_encode_hook},                      {"option", Pb_option},
    {"state", Pb_state},     {"tohex", Pb_tohex},         {"fromhex", Pb_fromhex},
    {"result", Pb_result},   {nullptr, nullptr},
};

}  // namespace

PbSchema& PushCurrentSchema(lua_State* L) {
  lua_rawgeti(L, lua_upvalueindex(kCurrentUp), 1);
  auto* box = static_cast<StateBox*>(lua_touserdata(L, -1));
  if (box != nullptr && box->schema != nullptr) return *box->schema;
  lua_pop(L, 1);
  PbSchema& schema = NewState(L);
  lua_pushvalue(L, -1);
  lua_rawseti(L, lua_upvalueindex(kCurrentUp), 1);
  return schema;
}

}  // namespace engine::lua::pb

extern "C" int luaopen_pb(lua_State* L) {
  using namespace engine::lua::pb;
  if (luaL_newmetatable(L, kStateMeta)) {
    lua_pushcfunction(L, StateGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, StateToString);
    lua_setfield(L, -2, "__tostring");
  }
  lua_pop(L, 1);
  auto* module = static_cast<PbModule*>(lua_newuserdata(L, sizeof(PbModule)));
  new (module) PbModule();  // trivially destructible: no __gc needed
  for (int i = 2; i <= kUpvalueCount; ++i) lua_newtable(L);
  // Upvalues at base+1 .. base+kUpvalueCount.
  OpenSubmodules(L);
  luaL_openlib(L, "pb", kFunctions, kUpvalueCount);
  return 1;
}
