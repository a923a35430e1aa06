// The pattern functions of the "protobuf.c" module, behind the wrapper's pack and unpack.
/*
** Script use, as the wrapper makes the calls:
**   local p = c._pattern_new(env, "pkg.Person", "@name %s id %d phone %a")
**   c._add_pattern(env, p)                         -- kept with the environment
**   local size = c._pattern_size("siM")            -- the wrapper's format letters
**   local bytes = c._pattern_pack(p, "siM", size, "Alice", 123, {phone_bytes})
**   local name, id, phones = c._pattern_unpack(p, "siM", size, bytes)
**
** Format letters, one per field: i integer, r real, b boolean, s string, m message
** (its encoded bytes), d 64-bit integer; upper case for repeated fields, given and
** returned as arrays. unpack gives unset fields their defaults and each message as
** {bytes, length}, which unpack(...) hands back to _pattern_unpack.
*/
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <lua.hpp>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/reflection.h>

#include "luamods/internal/ProtoError.h"
#include "luamods/internal/ProtoSchema.h"
#include "luamods/internal/ProtoValue.h"
#include "luamods/internal/ProtobufCEnv.h"

namespace engine::lua::proto {

namespace gp = google::protobuf;
using gp::FieldDescriptor;

// -- Shared with the message functions ---------------------------------------------

void ClearIfDefault(gp::Message* msg, const FieldDescriptor* f) {
  if (f->is_repeated() || f->is_required() || f->real_containing_oneof() != nullptr) return;
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) return;
  const gp::Reflection* r = msg->GetReflection();
  if (!r->HasField(*msg, f)) return;
  bool same = false;
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: same = r->GetInt32(*msg, f) == f->default_value_int32(); break;
    case FieldDescriptor::CPPTYPE_INT64: same = r->GetInt64(*msg, f) == f->default_value_int64(); break;
    case FieldDescriptor::CPPTYPE_UINT32: same = r->GetUInt32(*msg, f) == f->default_value_uint32(); break;
    case FieldDescriptor::CPPTYPE_UINT64: same = r->GetUInt64(*msg, f) == f->default_value_uint64(); break;
    case FieldDescriptor::CPPTYPE_DOUBLE: same = r->GetDouble(*msg, f) == f->default_value_double(); break;
    case FieldDescriptor::CPPTYPE_FLOAT: same = r->GetFloat(*msg, f) == f->default_value_float(); break;
    case FieldDescriptor::CPPTYPE_BOOL: same = r->GetBool(*msg, f) == f->default_value_bool(); break;
    case FieldDescriptor::CPPTYPE_ENUM: same = r->GetEnumValue(*msg, f) == f->default_value_enum()->number(); break;
    case FieldDescriptor::CPPTYPE_STRING: same = r->GetString(*msg, f) == f->default_value_string(); break;
    default: break;
  }
  if (same) r->ClearField(msg, f);
}

const std::string& DescriptorProtoSet() {
  static const std::string bytes = [] {
    gp::FileDescriptorSet set;
    gp::FileDescriptorSet::descriptor()->file()->CopyTo(set.add_file());
    return set.SerializeAsString();
  }();
  return bytes;
}

namespace {

constexpr const char* kPatternMeta = "protobuf.c.pattern";

struct Pattern {
  std::shared_ptr<SchemaSnapshot> snapshot;  // keeps the descriptors alive
  const gp::Descriptor* type = nullptr;
  std::vector<const FieldDescriptor*> fields;
};

Pattern& CheckPattern(lua_State* L, int idx) {
  auto* p = static_cast<Pattern*>(luaL_checkudata(L, idx, kPatternMeta));
  if (p->type == nullptr) luaL_error(L, "pattern already deleted");
  return *p;
}

int PatternGc(lua_State* L) {
  static_cast<Pattern*>(lua_touserdata(L, 1))->~Pattern();
  return 0;
}

// _pattern_new(env, type, "@field %x field %y ..."): nil (with the last error set)
// when the type or a field is unknown.
int C_pattern_new(lua_State* L) {
  Env& env = CheckEnv(L, 1);
  const char* type = luaL_checkstring(L, 2);
  std::string format = luaL_checkstring(L, 3);
  const gp::Descriptor* d = env.schema.FindMessage(type);
  if (d == nullptr) {
    env.last_error = "Proto not found";
    return 0;
  }
  std::vector<const FieldDescriptor*> fields;
  size_t i = 0;
  while (i < format.size()) {
    while (i < format.size() && (format[i] == ' ' || format[i] == '@')) ++i;
    const size_t start = i;
    while (i < format.size() && format[i] != ' ') ++i;
    if (start == i) break;
    const std::string token = format.substr(start, i - start);
    if (token[0] == '%') continue;  // the field's C type: the schema says it already
    const FieldDescriptor* f = d->FindFieldByName(token);
    if (f == nullptr) {
      env.last_error = "Invalid field " + token;
      return 0;
    }
    fields.push_back(f);
  }
  void* memory = lua_newuserdata(L, sizeof(Pattern));
  auto* p = new (memory) Pattern();
  luaL_getmetatable(L, kPatternMeta);
  lua_setmetatable(L, -2);
  p->snapshot = env.schema.Snapshot();
  p->type = d;
  p->fields = std::move(fields);
  return 1;
}

int C_pattern_delete(lua_State* L) {
  auto* p = static_cast<Pattern*>(luaL_checkudata(L, 1, kPatternMeta));
  p->fields.clear();
  p->type = nullptr;
  p->snapshot.reset();
  return 0;
}

// The published module sizes a C struct from the letters; here only its sign matters.
int C_pattern_size(lua_State* L) {
  size_t len = 0;
  luaL_checklstring(L, 1, &len);
  lua_pushnumber(L, static_cast<lua_Number>(len * 16));
  return 1;
}

// _add_pattern(env, pattern): the wrapper ties patterns to the environment; a pattern
// here keeps what it needs by itself.
int C_add_pattern(lua_State*) { return 0; }

void StoreOne(lua_State* L, int idx, gp::Message* msg, const FieldDescriptor* f, char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    if (lower != 'm' || lua_type(L, idx) != LUA_TSTRING) throw ProtoError("message bytes expected");
    size_t len = 0;
    const char* bytes = lua_tolstring(L, idx, &len);
    const gp::Reflection* r = msg->GetReflection();
    gp::Message* sub = f->is_repeated() ? r->AddMessage(msg, f) : r->MutableMessage(msg, f);
    if (!sub->ParsePartialFromArray(bytes, static_cast<int>(len))) throw ProtoError("invalid message bytes");
    return;
  }
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_BOOL && lua_type(L, idx) == LUA_TNUMBER) {
    lua_pushboolean(L, lua_tonumber(L, idx) != 0);
    StoreScalar(L, lua_gettop(L), msg, f);
    lua_pop(L, 1);
    return;
  }
  StoreScalar(L, idx, msg, f);
}

// _pattern_pack(pattern, letters, size, values...): the encoded bytes.
int C_pattern_pack(lua_State* L) {
  Pattern& p = CheckPattern(L, 1);
  size_t n = 0;
  const char* letters = luaL_checklstring(L, 2, &n);
  if (n != p.fields.size()) return luaL_error(L, "pattern has %d fields, format %d", static_cast<int>(p.fields.size()), static_cast<int>(n));
  lua_settop(L, 3 + static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) {
    if (std::isupper(static_cast<unsigned char>(letters[i])) && !lua_isnil(L, 4 + static_cast<int>(i))) {
      luaL_checktype(L, 4 + static_cast<int>(i), LUA_TTABLE);
    }
  }
  return Guarded(L, [&] {
    std::unique_ptr<gp::Message> msg(p.snapshot->factory.GetPrototype(p.type)->New());
    for (size_t i = 0; i < n; ++i) {
      const FieldDescriptor* f = p.fields[i];
      const int idx = 4 + static_cast<int>(i);
      if (lua_isnil(L, idx)) continue;
      try {
        if (std::isupper(static_cast<unsigned char>(letters[i]))) {
          for (int j = 1;; ++j) {
            lua_rawgeti(L, idx, j);
            if (lua_isnil(L, -1)) break;
            StoreOne(L, lua_gettop(L), msg.get(), f, letters[i]);
            lua_pop(L, 1);
          }
          lua_pop(L, 1);
        } else {
          StoreOne(L, idx, msg.get(), f, letters[i]);
          if (!f->is_repeated()) ClearIfDefault(msg.get(), f);
        }
      } catch (ProtoError& e) {
        e.AddField(f->name());
        throw;
      }
    }
    const std::string bytes = SerializeDeterministic(*msg);
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
  });
}

void PushOne(lua_State* L, const gp::Message& msg, const FieldDescriptor* f, int index) {
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    const gp::Reflection* r = msg.GetReflection();
    const gp::Message& sub = index < 0 ? r->GetMessage(msg, f) : r->GetRepeatedMessage(msg, f, index);
    const std::string bytes = sub.SerializePartialAsString();
    lua_createtable(L, 2, 0);
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_rawseti(L, -2, 1);
    lua_pushnumber(L, static_cast<lua_Number>(bytes.size()));
    lua_rawseti(L, -2, 2);
    return;
  }
  ValueOptions numbers;
  numbers.enum_as_name = false;
  PushScalar(L, msg, f, index, numbers);
}

// _pattern_unpack(pattern, letters, size, bytes [, length]): one value per field, or
// nothing when the bytes do not parse.
int C_pattern_unpack(lua_State* L) {
  Pattern& p = CheckPattern(L, 1);
  size_t n = 0;
  luaL_checklstring(L, 2, &n);
  const char* data = nullptr;
  size_t size = 0;
  if (lua_type(L, 4) == LUA_TLIGHTUSERDATA) {
    const lua_Number len = luaL_checknumber(L, 5);
    if (len < 0 || len > INT32_MAX) return luaL_argerror(L, 5, "invalid length");
    data = static_cast<const char*>(lua_touserdata(L, 4));
    size = static_cast<size_t>(len);
  } else {
    data = luaL_checklstring(L, 4, &size);
  }
  if (n != p.fields.size()) return luaL_error(L, "pattern has %d fields, format %d", static_cast<int>(p.fields.size()), static_cast<int>(n));
  luaL_checkstack(L, static_cast<int>(n) + 4, "too many fields");
  return Guarded(L, [&] {
    std::unique_ptr<gp::Message> msg(p.snapshot->factory.GetPrototype(p.type)->New());
    if (size > static_cast<size_t>(INT32_MAX) || !msg->ParsePartialFromArray(data, static_cast<int>(size))) return 0;
    for (const FieldDescriptor* f : p.fields) {
      if (!f->is_repeated()) {
        PushOne(L, *msg, f, -1);
        continue;
      }
      const int count = msg->GetReflection()->FieldSize(*msg, f);
      lua_createtable(L, count, 0);
      for (int j = 0; j < count; ++j) {
        PushOne(L, *msg, f, j);
        lua_rawseti(L, -2, j + 1);
      }
    }
    return static_cast<int>(n);
  });
}

const luaL_Reg kPatternFunctions[] = {
    {"_pattern_new", C_pattern_new},       {"_pattern_delete", C_pattern_delete},
    {"_pattern_size", C_pattern_size},     {"_pattern_pack", C_pattern_pack},
    {"_pattern_unpack", C_pattern_unpack}, {"_add_pattern", C_add_pattern},
    {nullptr, nullptr},
};

}  // namespace

void RegisterPatterns(lua_State* L) {
  luaL_newmetatable(L, kPatternMeta);
  lua_pushcfunction(L, PatternGc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
  luaL_openlib(L, nullptr, kPatternFunctions, 0);
}

}  // namespace engine::lua::proto
