// The "pb" Lua module: schema-driven Protocol Buffers encoding and decoding of Lua tables.
/*
** Script use:
**   assert(pb.load(descriptor_set_bytes))        --> true, #bytes + 1
**   local s = pb.encode("pkg.Msg", {id = 1, kind = "HERO", tags = {"a"}})
**   local t = pb.decode(".pkg.Msg", s)          --> {id = 1, kind = "HERO", ...}
**   pb.enum("pkg.Kind", 1)                       --> "HERO"
**   for name, number, type in pb.fields("pkg.Msg") do ... end
**
** Functions: load, loadfile, encode, decode, clear, type, types, field, fields, enum,
** defaults, hook, option. Type names are accepted with or without the leading ".".
**
** Options (pb.option): "enum_as_name" (default) / "enum_as_value"; "int64_as_number"
** (default) / "int64_as_string" / "int64_as_hexstring"; "auto_default_values" (default:
** proto3 messages get their defaults, proto2 ones not) / "use_default_values" /
** "no_default_values" / "use_default_metatable"; "enable_hooks" / "disable_hooks"
** (default). Other names are refused.
**
** Hooks: pb.hook(type, f) sets the decode hook of a message or enum type; with
** "enable_hooks", decode calls f with each decoded value of that type, innermost
** first, and a result other than nil replaces the value.
**
** Values: Lua numbers are doubles, so 64-bit integers are exact only within +-2^53;
** "int64_as_string" keeps larger ones exact as "#123" strings, which encode reads back.
** Enums encode from names or numbers. Booleans must be booleans. Repeated fields are
** arrays (read up to the first nil), maps are tables, messages nested tables. Keys of
** the table that are not fields of the message are ignored.
**
** Defaults: proto3 fields without explicit presence default to their zero values,
** proto2 fields with an explicit default to it; repeated, map and message fields and
** members of a oneof have none.
**
** Errors: a wrong value raises an error naming the field ("field 'items[2].id':
** integer expected, got string"); bytes that do not parse raise an error too. Tables
** are read with raw access (no __index), and nesting deeper than 100 is an error.
*/
#include "luamods/LuaMods.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include <google/protobuf/reflection.h>

#include "luamods/internal/ProtoError.h"
#include "luamods/internal/ProtoSchema.h"
#include "luamods/internal/ProtoValue.h"

namespace {

namespace gp = google::protobuf;
using gp::FieldDescriptor;
using namespace engine::lua::proto;

// Message nesting allowed in either direction; libprotobuf parses to the same depth,
// and it stops a table that contains itself.
constexpr int kMaxDepth = 100;

enum class DefaultsMode { kAuto, kUse, kNone, kMetatable };

struct PbState {
  ProtoSchema schema;
  ValueOptions values;
  DefaultsMode defaults = DefaultsMode::kAuto;
  bool hooks = false;
};

// Upvalues shared by every function of the module.
constexpr int kStateUp = 1;          // the PbState userdata
constexpr int kDefaultsUp = 2;       // built default tables by full name
constexpr int kUserDefaultsUp = 3;   // tables given to pb.defaults(type, t)
constexpr int kMetatablesUp = 4;     // {__index = defaults} for "use_default_metatable"
constexpr int kHooksUp = 5;          // decode hooks by full type name
constexpr int kUpvalueCount = 5;

PbState& State(lua_State* L) { return *static_cast<PbState*>(lua_touserdata(L, lua_upvalueindex(kStateUp))); }

int StateGc(lua_State* L) {
  static_cast<PbState*>(lua_touserdata(L, 1))->~PbState();
  return 0;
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

void ClearCaches(lua_State* L, bool user_defaults_too) {
  ClearTable(L, lua_upvalueindex(kDefaultsUp));
  ClearTable(L, lua_upvalueindex(kMetatablesUp));
  if (user_defaults_too) {
    ClearTable(L, lua_upvalueindex(kUserDefaultsUp));
    ClearTable(L, lua_upvalueindex(kHooksUp));
  }
}

void ForgetType(lua_State* L, const std::string& full_name) {
  for (int up : {kDefaultsUp, kUserDefaultsUp, kMetatablesUp, kHooksUp}) {
    lua_pushlstring(L, full_name.data(), full_name.size());
    lua_pushnil(L);
    lua_rawset(L, lua_upvalueindex(up));
  }
}

const gp::Descriptor* CheckMessageType(lua_State* L, int arg) {
  const char* name = luaL_checkstring(L, arg);
  const gp::Descriptor* d = State(L).schema.FindMessage(name);
  if (d == nullptr) luaL_argerror(L, arg, lua_pushfstring(L, "type '%s' does not exist", name));
  return d;
}

void PushString(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

void CheckStack(lua_State* L) {
  if (!lua_checkstack(L, 8)) throw ProtoError("Lua stack overflow");
}

// -- Defaults ---------------------------------------------------------------

bool HasDefault(const FieldDescriptor* f) {
  if (f->is_repeated() || f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) return false;
  if (f->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3) return !f->has_presence();
  return f->has_default_value();
}

// Pushes the default table of `d`: the one given to pb.defaults, else a cached one.
void PushDefaults(lua_State* L, const gp::Descriptor* d) {
  const std::string& key = d->full_name();
  PushString(L, key);
  lua_rawget(L, lua_upvalueindex(kUserDefaultsUp));
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  PushString(L, key);
  lua_rawget(L, lua_upvalueindex(kDefaultsUp));
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);

  lua_newtable(L);
  const ValueOptions& options = State(L).values;
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (!HasDefault(f)) continue;
    PushString(L, f->name());
    PushDefault(L, f, options);
    lua_rawset(L, -3);
  }
  PushString(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, lua_upvalueindex(kDefaultsUp));
}

void ApplyDefaults(lua_State* L, const gp::Descriptor* d, int target) {
  DefaultsMode mode = State(L).defaults;
  if (mode == DefaultsMode::kAuto) {
    mode = d->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3 ? DefaultsMode::kUse : DefaultsMode::kNone;
  }
  if (mode == DefaultsMode::kNone) return;
  CheckStack(L);
  if (mode == DefaultsMode::kUse) {
    PushDefaults(L, d);
    const int defaults = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, defaults) != 0) {
      lua_pushvalue(L, -2);
      lua_rawget(L, target);
      const bool absent = lua_isnil(L, -1);
      lua_pop(L, 1);
      if (absent) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, target);
      } else {
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
    return;
  }
  // kMetatable: one {__index = defaults} per type, made on first use.
  PushString(L, d->full_name());
  lua_rawget(L, lua_upvalueindex(kMetatablesUp));
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    PushDefaults(L, d);
    lua_setfield(L, -2, "__index");
    PushString(L, d->full_name());
    lua_pushvalue(L, -2);
    lua_rawset(L, lua_upvalueindex(kMetatablesUp));
  }
  lua_setmetatable(L, target);
}

// -- Encoding ---------------------------------------------------------------

void EncodeTable(lua_State* L, int idx, gp::Message* msg, int depth);

void CheckTable(lua_State* L, int idx) {
  if (!lua_istable(L, idx)) throw ProtoError("table expected, got " + LuaTypeName(L, idx));
}

void EncodeMessageValue(lua_State* L, int idx, gp::Message* msg, int depth) {
  CheckTable(L, idx);
  EncodeTable(L, idx, msg, depth + 1);
}

void EncodeField(lua_State* L, int idx, gp::Message* msg, const FieldDescriptor* f, int depth) {
  const gp::Reflection* r = msg->GetReflection();
  if (f->is_map()) {
    CheckTable(L, idx);
    const FieldDescriptor* key_field = f->message_type()->map_key();
    const FieldDescriptor* value_field = f->message_type()->map_value();
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
      const int top = lua_gettop(L);
      gp::Message* entry = r->AddMessage(msg, f);
      StoreScalar(L, top - 1, entry, key_field);
      if (value_field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        EncodeMessageValue(L, top, entry->GetReflection()->MutableMessage(entry, value_field), depth);
      } else {
        StoreScalar(L, top, entry, value_field);
      }
      lua_pop(L, 1);
    }
  } else if (f->is_repeated()) {
    CheckTable(L, idx);
    for (int i = 1;; ++i) {
      lua_rawgeti(L, idx, i);
      if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      try {
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
          EncodeMessageValue(L, lua_gettop(L), r->AddMessage(msg, f), depth);
        } else {
          StoreScalar(L, lua_gettop(L), msg, f);
        }
      } catch (ProtoError& e) {
        e.AddIndex(static_cast<size_t>(i));
        throw;
      }
      lua_pop(L, 1);
    }
  } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    EncodeMessageValue(L, idx, r->MutableMessage(msg, f), depth);
  } else {
    StoreScalar(L, idx, msg, f);
  }
}

// Fills `msg` from the table at idx, field by field in declaration order.
void EncodeTable(lua_State* L, int idx, gp::Message* msg, int depth) {
  if (depth > kMaxDepth) throw ProtoError("tables nested too deep (a table that contains itself?)");
  CheckStack(L);
  const gp::Descriptor* d = msg->GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    PushString(L, f->name());
    lua_rawget(L, idx);
    if (!lua_isnil(L, -1)) {
      try {
        EncodeField(L, lua_gettop(L), msg, f, depth);
      } catch (ProtoError& e) {
        e.AddField(f->name());
        throw;
      }
    }
    lua_pop(L, 1);
  }
}

// -- Decoding ---------------------------------------------------------------

// With "enable_hooks", hands the decoded value on top of the stack to the type's hook;
// a result other than nil takes its place.
void ApplyHook(lua_State* L, const std::string& full_name) {
  if (!State(L).hooks) return;
  PushString(L, full_name);
  lua_rawget(L, lua_upvalueindex(kHooksUp));
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushvalue(L, -2);
  if (lua_pcall(L, 1, 1, 0) != 0) {
    std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error in decode hook";
    throw ProtoError(error);
  }
  if (lua_isnil(L, -1)) lua_pop(L, 1);
  else lua_replace(L, -2);
}

void PushElement(lua_State* L, const gp::Message& msg, const FieldDescriptor* f, int index,
                 const ValueOptions& options) {
  PushScalar(L, msg, f, index, options);
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) ApplyHook(L, f->enum_type()->full_name());
}

void DecodeInto(lua_State* L, const gp::Message& msg, int target, int depth);

void PushMessage(lua_State* L, const gp::Message& msg, int depth) {
  lua_newtable(L);
  DecodeInto(L, msg, lua_gettop(L), depth + 1);
  ApplyHook(L, msg.GetDescriptor()->full_name());
}

void PushFieldValue(lua_State* L, const gp::Message& msg, const FieldDescriptor* f, int depth) {
  const gp::Reflection* r = msg.GetReflection();
  const ValueOptions& options = State(L).values;
  if (f->is_map()) {
    const FieldDescriptor* key_field = f->message_type()->map_key();
    const FieldDescriptor* value_field = f->message_type()->map_value();
    const int n = r->FieldSize(msg, f);
    lua_createtable(L, 0, n);
    for (int i = 0; i < n; ++i) {
      const gp::Message& entry = r->GetRepeatedMessage(msg, f, i);
      PushScalar(L, entry, key_field, -1, options);
      if (value_field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        PushMessage(L, entry.GetReflection()->GetMessage(entry, value_field), depth);
      } else {
        PushElement(L, entry, value_field, -1, options);
      }
      lua_rawset(L, -3);
    }
  } else if (f->is_repeated()) {
    const int n = r->FieldSize(msg, f);
    lua_createtable(L, n, 0);
    for (int i = 0; i < n; ++i) {
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        PushMessage(L, r->GetRepeatedMessage(msg, f, i), depth);
      } else {
        PushElement(L, msg, f, i, options);
      }
      lua_rawseti(L, -2, i + 1);
    }
  } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    PushMessage(L, r->GetMessage(msg, f), depth);
  } else {
    PushElement(L, msg, f, -1, options);
  }
}

void DecodeInto(lua_State* L, const gp::Message& msg, int target, int depth) {
  if (depth > kMaxDepth) throw ProtoError("messages nested too deep");
  CheckStack(L);
  ApplyDefaults(L, msg.GetDescriptor(), target);
  std::vector<const FieldDescriptor*> fields;
  msg.GetReflection()->ListFields(msg, &fields);
  for (const FieldDescriptor* f : fields) {
    PushString(L, f->name());
    PushFieldValue(L, msg, f, depth);
    lua_rawset(L, target);
  }
}

// -- Introspection ----------------------------------------------------------

const char* KindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::kMessage: return "message";
    case TypeKind::kEnum: return "enum";
    case TypeKind::kMap: return "map";
  }
  return "message";
}

const char* LabelName(const FieldDescriptor* f) {
  if (f->is_repeated()) return f->is_packed() ? "packed" : "repeated";
  return f->is_required() ? "required" : "optional";
}

// name, number, type, default, label, oneof
int PushFieldInfo(lua_State* L, const FieldDescriptor* f) {
  PushString(L, f->name());
  lua_pushnumber(L, f->number());
  PushString(L, FieldTypeName(f, State(L).schema.IsTextField(f)));
  if (!f->has_default_value()) {
    lua_pushnil(L);
  } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
    PushString(L, f->default_value_string());
  } else {
    gp::FieldDescriptorProto proto;
    f->CopyTo(&proto);
    PushString(L, proto.default_value());
  }
  lua_pushstring(L, LabelName(f));
  if (const gp::OneofDescriptor* oneof = f->real_containing_oneof()) PushString(L, oneof->name());
  else lua_pushnil(L);
  return 6;
}

// -- Module functions -------------------------------------------------------

int LoadBytes(lua_State* L, const char* data, size_t size) {
  return Guarded(L, [&] {
    LoadResult result = State(L).schema.Load(data, size);
    if (result.ok) ClearCaches(L, false);
    lua_pushboolean(L, result.ok);
    lua_pushnumber(L, static_cast<lua_Number>(result.position));
    if (result.ok) return 2;
    PushString(L, result.error);
    return 3;
  });
}

int Pb_load(lua_State* L) {
  size_t size = 0;
  const char* data = luaL_checklstring(L, 1, &size);
  return LoadBytes(L, data, size);
}

int Pb_loadfile(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  std::string bytes;
  int open_errno = 0;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    else open_errno = errno != 0 ? errno : ENOENT;
  }
  if (open_errno != 0) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", path, std::strerror(open_errno));
    lua_pushnumber(L, open_errno);
    return 3;
  }
  lua_pushlstring(L, bytes.data(), bytes.size());
  bytes = std::string();
  size_t size = 0;
  const char* data = lua_tolstring(L, -1, &size);
  return LoadBytes(L, data, size);
}

int Pb_encode(lua_State* L) {
  const gp::Descriptor* d = CheckMessageType(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  return Guarded(L, [&] {
    std::unique_ptr<gp::Message> msg(State(L).schema.Factory().GetPrototype(d)->New());
    EncodeTable(L, 2, msg.get(), 0);
    std::string bytes = SerializeDeterministic(*msg);
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
  });
}

int Pb_decode(lua_State* L) {
  const gp::Descriptor* d = CheckMessageType(L, 1);
  size_t size = 0;
  const char* data = lua_isnoneornil(L, 2) ? "" : luaL_checklstring(L, 2, &size);
  if (lua_isnoneornil(L, 3)) {
    lua_settop(L, 2);
    lua_newtable(L);
  } else {
    luaL_checktype(L, 3, LUA_TTABLE);
    lua_settop(L, 3);
  }
  return Guarded(L, [&] {
    // Hooks may clear or reload the schema meanwhile: the message keeps its own.
    std::shared_ptr<SchemaSnapshot> snapshot = State(L).schema.Snapshot();
    std::unique_ptr<gp::Message> msg(snapshot->factory.GetPrototype(d)->New());
    if (size > static_cast<size_t>(INT32_MAX) || !msg->ParsePartialFromArray(data, static_cast<int>(size))) {
      throw ProtoError("invalid bytes for type '." + d->full_name() + "' (truncated or corrupt)");
    }
    DecodeInto(L, *msg, 3, 0);
    lua_settop(L, 3);
    ApplyHook(L, d->full_name());
    return 1;
  });
}

int Pb_clear(lua_State* L) {
  PbState& state = State(L);
  if (lua_isnoneornil(L, 1)) {
    state.schema.Clear();
    ClearCaches(L, true);
    return 0;
  }
  std::string name(StripDot(luaL_checkstring(L, 1)));
  state.schema.ClearType(name);
  ForgetType(L, name);
  return 0;
}

int Pb_type(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const ProtoSchema& schema = State(L).schema;
  if (const gp::Descriptor* d = schema.FindMessage(name)) {
    PushString(L, "." + d->full_name());
    PushString(L, d->name());
    lua_pushstring(L, d->options().map_entry() ? "map" : "message");
    return 3;
  }
  if (const gp::EnumDescriptor* e = schema.FindEnum(name)) {
    PushString(L, "." + e->full_name());
    PushString(L, e->name());
    lua_pushstring(L, "enum");
    return 3;
  }
  return 0;
}

// Iterator of pb.types(): upvalues are the flat list {name, basename, kind, ...} and
// the next position in it.
int TypesNext(lua_State* L) {
  const int i = static_cast<int>(lua_tonumber(L, lua_upvalueindex(2)));
  lua_rawgeti(L, lua_upvalueindex(1), i);
  if (lua_isnil(L, -1)) return 0;
  lua_rawgeti(L, lua_upvalueindex(1), i + 1);
  lua_rawgeti(L, lua_upvalueindex(1), i + 2);
  lua_pushnumber(L, i + 3);
  lua_replace(L, lua_upvalueindex(2));
  return 3;
}

int Pb_types(lua_State* L) {
  return Guarded(L, [&] {
    std::vector<TypeInfo> types = State(L).schema.Types();
    lua_createtable(L, static_cast<int>(types.size() * 3), 0);
    int n = 0;
    for (const TypeInfo& t : types) {
      PushString(L, t.full_name);
      lua_rawseti(L, -2, ++n);
      PushString(L, t.base_name);
      lua_rawseti(L, -2, ++n);
      lua_pushstring(L, KindName(t.kind));
      lua_rawseti(L, -2, ++n);
    }
    lua_pushnumber(L, 1);
    lua_pushcclosure(L, TypesNext, 2);
    return 1;
  });
}

int Pb_field(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  const char* name = luaL_checkstring(L, 2);
  const ProtoSchema& schema = State(L).schema;
  if (const gp::Descriptor* d = schema.FindMessage(type)) {
    const FieldDescriptor* f = d->FindFieldByName(name);
    return f != nullptr ? PushFieldInfo(L, f) : 0;
  }
  if (const gp::EnumDescriptor* e = schema.FindEnum(type)) {
    const gp::EnumValueDescriptor* v = e->FindValueByName(name);
    if (v == nullptr) return 0;
    PushString(L, v->name());
    lua_pushnumber(L, v->number());
    return 2;
  }
  return 0;
}

// Iterator of pb.fields(type): upvalues are the module state, the type name and the
// next field index; the type is looked up again on each step since scripts may clear it.
int FieldsNext(lua_State* L) {
  const char* type = lua_tostring(L, lua_upvalueindex(2));
  const int i = static_cast<int>(lua_tonumber(L, lua_upvalueindex(3)));
  lua_pushnumber(L, i + 1);
  lua_replace(L, lua_upvalueindex(3));
  const ProtoSchema& schema = State(L).schema;
  if (const gp::Descriptor* d = schema.FindMessage(type)) {
    return i < d->field_count() ? PushFieldInfo(L, d->field(i)) : 0;
  }
  if (const gp::EnumDescriptor* e = schema.FindEnum(type)) {
    if (i >= e->value_count()) return 0;
    PushString(L, e->value(i)->name());
    lua_pushnumber(L, e->value(i)->number());
    return 2;
  }
  return 0;
}

int Pb_fields(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  const ProtoSchema& schema = State(L).schema;
  if (schema.FindMessage(type) == nullptr && schema.FindEnum(type) == nullptr) {
    return luaL_argerror(L, 1, lua_pushfstring(L, "type '%s' does not exist", type));
  }
  lua_pushvalue(L, lua_upvalueindex(kStateUp));
  lua_pushstring(L, type);
  lua_pushnumber(L, 0);
  lua_pushcclosure(L, FieldsNext, 3);
  return 1;
}

int Pb_enum(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  const gp::EnumDescriptor* e = State(L).schema.FindEnum(type);
  if (e == nullptr) return luaL_argerror(L, 1, lua_pushfstring(L, "enum '%s' does not exist", type));
  if (lua_type(L, 2) == LUA_TNUMBER) {
    const lua_Number n = lua_tonumber(L, 2);
    if (!(n >= INT32_MIN && n <= INT32_MAX)) return 0;  // also NaN
    const gp::EnumValueDescriptor* v = e->FindValueByNumber(static_cast<int>(n));
    if (v == nullptr || v->number() != n) return 0;
    PushString(L, v->name());
    return 1;
  }
  const gp::EnumValueDescriptor* v = e->FindValueByName(luaL_checkstring(L, 2));
  if (v == nullptr) return 0;
  lua_pushnumber(L, v->number());
  return 1;
}

int Pb_defaults(lua_State* L) {
  const gp::Descriptor* d = CheckMessageType(L, 1);
  if (lua_gettop(L) >= 2) {
    if (!lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);
    PushString(L, d->full_name());
    lua_pushvalue(L, 2);
    lua_rawset(L, lua_upvalueindex(kUserDefaultsUp));
    PushString(L, d->full_name());
    lua_pushnil(L);
    lua_rawset(L, lua_upvalueindex(kMetatablesUp));
  }
  PushDefaults(L, d);
  return 1;
}

// pb.hook(type [, function or nil]): the type's decode hook, or sets it and gives the old.
int Pb_hook(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  const ProtoSchema& schema = State(L).schema;
  std::string full_name;
  if (const gp::Descriptor* d = schema.FindMessage(type)) full_name = d->full_name();
  else if (const gp::EnumDescriptor* e = schema.FindEnum(type)) full_name = e->full_name();
  else return luaL_argerror(L, 1, lua_pushfstring(L, "type '%s' does not exist", type));
  PushString(L, full_name);
  lua_rawget(L, lua_upvalueindex(kHooksUp));
  if (lua_gettop(L) >= 3) {  // type, new hook, old hook
    if (!lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    PushString(L, full_name);
    lua_pushvalue(L, 2);
    lua_rawset(L, lua_upvalueindex(kHooksUp));
  }
  return 1;
}

int Pb_option(lua_State* L) {
  const std::string_view name = luaL_checkstring(L, 1);
  PbState& state = State(L);
  if (name == "enum_as_name") state.values.enum_as_name = true;
  else if (name == "enum_as_value") state.values.enum_as_name = false;
  else if (name == "int64_as_number") state.values.int64_mode = Int64Mode::kNumber;
  else if (name == "int64_as_string") state.values.int64_mode = Int64Mode::kString;
  else if (name == "int64_as_hexstring") state.values.int64_mode = Int64Mode::kHexString;
  else if (name == "auto_default_values") state.defaults = DefaultsMode::kAuto;
  else if (name == "use_default_values") state.defaults = DefaultsMode::kUse;
  else if (name == "no_default_values") state.defaults = DefaultsMode::kNone;
  else if (name == "use_default_metatable") state.defaults = DefaultsMode::kMetatable;
  else if (name == "enable_hooks") state.hooks = true;
  else if (name == "disable_hooks") state.hooks = false;
  else return luaL_argerror(L, 1, lua_pushfstring(L, "unsupported option '%s'", name.data()));
  ClearCaches(L, false);  // built defaults hold enum and int64 values in the old form
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"load", Pb_load},       {"loadfile", Pb_loadfile}, {"encode", Pb_encode},
    {"decode", Pb_decode},   {"clear", Pb_clear},       {"type", Pb_type},
    {"types", Pb_types},     {"field", Pb_field},       {"fields", Pb_fields},
    {"enum", Pb_enum},       {"defaults", Pb_defaults}, {"hook", Pb_hook},
    {"option", Pb_option},
    {nullptr, nullptr},
};

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
  void* memory = lua_newuserdata(L, sizeof(PbState));
  try {
    new (memory) PbState();
  } catch (const std::exception& e) {
    return luaL_error(L, "pb: %s", e.what());
  }
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, StateGc);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  for (int i = 1; i < kUpvalueCount; ++i) lua_newtable(L);
  luaL_openlib(L, "pb", kFunctions, kUpvalueCount);
  return 1;
}
