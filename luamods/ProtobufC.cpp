// The "protobuf.c" Lua module: the field-by-field codec under the "protobuf" Lua wrapper.
/*
** Script use (normally through protobuf.lua):
**   local c = require "protobuf.c"
**   local env = c._env_new()
**   c._env_register(env, descriptor_set_bytes)         -- raises "register fail: ..."
**   local w = c._wmessage_new(env, "pkg.Msg")
**   c._wmessage_int(w, "id", 7); c._wmessage_string(w, "kind", "HERO")
**   local sub = c._wmessage_message(w, "item")         -- appends when repeated
**   local bytes = c._wmessage_buffer_string(w)
**   local r = c._rmessage_new(env, "pkg.Msg", bytes)    -- nil on bad bytes
**   c._rmessage_int(r, "id", 0)                         --> 7
**   c._decode(env, function(type, bytes) ... end, t, "pkg.Msg", bytes)  --> true
**   c._last_error(env)                                  --> text of the last failure
**
** Environments, writers and readers are userdata freed by the collector; the _delete
** functions free them early, after which using them is an error (not a crash). A child
** writer or reader keeps the whole message it belongs to alive. Field type codes of
** _env_type: 1 int32/sint32, 2 float/double, 3 bool, 4 enum, 5 string, 6 message,
** 7 fixed64/sfixed64, 8 fixed32/sfixed32, 9 bytes, 10 int64/sint64, 11 uint32/uint64,
** plus 128 when repeated; 0 when there is no such field. Maps read as repeated entry
** messages ("key", "value"). 64-bit integers are Lua numbers (exact within +-2^53) and
** also accept "#123" strings. _decode stores scalars (enums by name) and arrays of them
** in the table, and for each message value the callback's result for (type, bytes).
** The pattern functions of pack and unpack are in ProtobufCPattern.cpp. A new
** environment already knows descriptor.proto's messages. Writers leave out optional
** fields set to their defaults, as the published encoder does.
*/
#include "luamods/LuaMods.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <lua.hpp>

#include <google/protobuf/reflection.h>

#include "luamods/internal/ProtoError.h"
#include "luamods/internal/ProtoSchema.h"
#include "luamods/internal/ProtoValue.h"
#include "luamods/internal/ProtobufCEnv.h"

namespace {

namespace gp = google::protobuf;
using gp::FieldDescriptor;
using namespace engine::lua::proto;

constexpr const char* kWriterMeta = "protobuf.c.wmessage";
constexpr const char* kReaderMeta = "protobuf.c.rmessage";
constexpr int kMaxDepth = 100;

// The snapshot is declared first so that it goes last, after the messages made from it.
struct Writer {
  std::shared_ptr<SchemaSnapshot> snapshot;
  std::shared_ptr<gp::Message> root;
  gp::Message* msg = nullptr;
  std::string buffer;  // bytes handed out by _wmessage_buffer, valid until the next call
};

struct Reader {
  std::shared_ptr<SchemaSnapshot> snapshot;
  std::shared_ptr<gp::Message> root;
  const gp::Message* msg = nullptr;
};

template <class T>
int Destroy(lua_State* L) {
  static_cast<T*>(lua_touserdata(L, 1))->~T();
  return 0;
}

// The metatable (and with it the __gc that runs the destructor) is set only once the
// object is constructed.
template <class T>
T* NewUserdata(lua_State* L, const char* meta) {
  void* memory = lua_newuserdata(L, sizeof(T));
  T* object = new (memory) T();
  luaL_getmetatable(L, meta);
  lua_setmetatable(L, -2);
  return object;
}

Writer& CheckWriter(lua_State* L, int idx) {
  auto* w = static_cast<Writer*>(luaL_checkudata(L, idx, kWriterMeta));
  if (w->msg == nullptr) luaL_error(L, "message writer already deleted");
  return *w;
}

Reader& CheckReader(lua_State* L, int idx) {
  auto* r = static_cast<Reader*>(luaL_checkudata(L, idx, kReaderMeta));
  if (r->msg == nullptr) luaL_error(L, "message reader already deleted");
  return *r;
}

const FieldDescriptor* CheckField(lua_State* L, const gp::Message& msg, int idx) {
  const char* key = luaL_checkstring(L, idx);
  const FieldDescriptor* f = msg.GetDescriptor()->FindFieldByName(key);
  if (f == nullptr) {
    luaL_error(L, "no field '%s' in type '%s'", key, msg.GetDescriptor()->full_name().c_str());
  }
  return f;
}

// Bytes from a string (a length after it is ignored, as the published module does), or
// from a light userdata and a length (what _wmessage_buffer gives).
std::pair<const char*, size_t> CheckBytes(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TLIGHTUSERDATA) {
    const lua_Number len = luaL_checknumber(L, idx + 1);
    if (len < 0 || len > INT32_MAX) luaL_argerror(L, idx + 1, "invalid length");
    return {static_cast<const char*>(lua_touserdata(L, idx)), static_cast<size_t>(len)};
  }
  size_t len = 0;
  const char* data = luaL_checklstring(L, idx, &len);
  if (len > static_cast<size_t>(INT32_MAX)) luaL_argerror(L, idx, "message too large");
  return {data, len};
}

void PushString(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

int TypeCode(const ProtoSchema& schema, const FieldDescriptor* f) {
  if (schema.IsTextField(f)) return f->is_repeated() ? 5 + 128 : 5;
  int code = 0;
  switch (f->type()) {
    case FieldDescriptor::TYPE_INT32:
    case FieldDescriptor::TYPE_SINT32: code = 1; break;
    case FieldDescriptor::TYPE_FLOAT:
    case FieldDescriptor::TYPE_DOUBLE: code = 2; break;
    case FieldDescriptor::TYPE_BOOL: code = 3; break;
    case FieldDescriptor::TYPE_ENUM: code = 4; break;
    case FieldDescriptor::TYPE_STRING: code = 5; break;
    case FieldDescriptor::TYPE_MESSAGE:
    case FieldDescriptor::TYPE_GROUP: code = 6; break;
    case FieldDescriptor::TYPE_FIXED64:
    case FieldDescriptor::TYPE_SFIXED64: code = 7; break;
    case FieldDescriptor::TYPE_FIXED32:
    case FieldDescriptor::TYPE_SFIXED32: code = 8; break;
    case FieldDescriptor::TYPE_BYTES: code = 9; break;
    case FieldDescriptor::TYPE_INT64:
    case FieldDescriptor::TYPE_SINT64: code = 10; break;
    case FieldDescriptor::TYPE_UINT32:
    case FieldDescriptor::TYPE_UINT64: code = 11; break;
  }
  return f->is_repeated() ? code + 128 : code;
}

// -- Environment --------------------------------------------------------------

int C_env_new(lua_State* L) {
  return Guarded(L, [&] {
    Env* env = NewUserdata<Env>(L, kEnvMeta);  // the pool allocates: may throw
    const std::string& descriptors = DescriptorProtoSet();
    env->schema.Load(descriptors.data(), descriptors.size());
    return 1;
  });
}

int C_env_delete(lua_State* L) {
  auto* env = static_cast<Env*>(luaL_checkudata(L, 1, kEnvMeta));
  env->schema.Clear();
  env->deleted = true;
  return 0;
}

int C_env_register(lua_State* L) {
  Env& env = CheckEnv(L, 1);
  size_t size = 0;
  const char* data = luaL_checklstring(L, 2, &size);
  return Guarded(L, [&] {
    LoadResult result = env.schema.Load(data, size);
    if (!result.ok) {
      env.last_error = result.error;
      throw ProtoError("register fail: " + result.error);
    }
    return 0;
  });
}

int C_env_type(lua_State* L) {
  Env& env = CheckEnv(L, 1);
  const char* type = luaL_checkstring(L, 2);
  const gp::Descriptor* d = env.schema.FindMessage(type);
  if (lua_isnoneornil(L, 3)) {
    lua_pushboolean(L, d != nullptr);  // message types only, as the wrapper's check() needs
    return 1;
  }
  const FieldDescriptor* f = d != nullptr ? d->FindFieldByName(luaL_checkstring(L, 3)) : nullptr;
  if (f == nullptr) {
    lua_pushnumber(L, 0);
    return 1;
  }
  lua_pushnumber(L, TypeCode(env.schema, f));
  if (f->message_type() != nullptr) {
    PushString(L, f->message_type()->full_name());
    return 2;
  }
  if (f->enum_type() != nullptr) {
    PushString(L, f->enum_type()->full_name());
    return 2;
  }
  return 1;
}

int C_env_enum_id(lua_State* L) {
  Env& env = CheckEnv(L, 1);
  const gp::EnumDescriptor* e = env.schema.FindEnum(luaL_checkstring(L, 2));
  const gp::EnumValueDescriptor* v = e != nullptr ? e->FindValueByName(luaL_checkstring(L, 3)) : nullptr;
  if (v == nullptr) return 0;
  lua_pushnumber(L, v->number());
  return 1;
}

// The text of the last failure, once: reading it clears it, as the published module does.
int C_last_error(lua_State* L) {
  auto* env = static_cast<Env*>(luaL_checkudata(L, 1, kEnvMeta));
  PushString(L, env->last_error);
  env->last_error.clear();
  return 1;
}

// _gc(env) gives the object protobuf.lua keeps for the collector; here it only anchors
// the environment, since every object frees itself.
int C_gc(lua_State* L) {
  lua_createtable(L, 1, 0);
  if (!lua_isnoneornil(L, 1)) {
    luaL_checkudata(L, 1, kEnvMeta);
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
  }
  return 1;
}

int C_nothing(lua_State*) { return 0; }

// -- Writing ------------------------------------------------------------------

int C_wmessage_new(lua_State* L) {
  Env& env = CheckEnv(L, 1);
  const char* type = luaL_checkstring(L, 2);
  const gp::Descriptor* d = env.schema.FindMessage(type);
  if (d == nullptr) {
    env.last_error = "Proto not found";
    return 0;
  }
  Writer* w = NewUserdata<Writer>(L, kWriterMeta);
  return Guarded(L, [&] {
    w->snapshot = env.schema.Snapshot();
    w->root.reset(w->snapshot->factory.GetPrototype(d)->New());
    w->msg = w->root.get();
    return 1;
  });
}

int C_wmessage_delete(lua_State* L) {
  auto* w = static_cast<Writer*>(luaL_checkudata(L, 1, kWriterMeta));
  w->msg = nullptr;
  w->root.reset();
  w->buffer = std::string();
  w->snapshot.reset();
  return 0;
}

// _wmessage_int, _wmessage_real and _wmessage_string: one value into a scalar field,
// appended when the field is repeated. Booleans also come as numbers (0 is false).
int C_wmessage_value(lua_State* L) {
  Writer& w = CheckWriter(L, 1);
  const FieldDescriptor* f = CheckField(L, *w.msg, 2);
  luaL_checkany(L, 3);
  return Guarded(L, [&] {
    try {
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        throw ProtoError("message field: use _wmessage_message");
      }
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_BOOL && lua_type(L, 3) == LUA_TNUMBER) {
        lua_pushboolean(L, lua_tonumber(L, 3) != 0);
        lua_replace(L, 3);
      }
      try {
        StoreScalar(L, 3, w.msg, f);
      } catch (ProtoError&) {
        // A name that is no value of the enum: the published text, naming the value.
        if (f->cpp_type() != FieldDescriptor::CPPTYPE_ENUM || lua_type(L, 3) != LUA_TSTRING) throw;
        throw ProtoError(std::string("Write string error : ") + lua_tostring(L, 3));
      }
      if (!f->is_repeated()) ClearIfDefault(w.msg, f);
    } catch (ProtoError& e) {
      if (std::string_view(e.what()).rfind("Write string error", 0) != 0) e.AddField(f->name());
      throw;
    }
    return 0;
  });
}

int C_wmessage_message(lua_State* L) {
  Writer& w = CheckWriter(L, 1);
  const FieldDescriptor* f = CheckField(L, *w.msg, 2);
  if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
    return luaL_error(L, "field '%s' is not a message", f->name().c_str());
  }
  Writer* child = NewUserdata<Writer>(L, kWriterMeta);
  return Guarded(L, [&] {
    const gp::Reflection* r = w.msg->GetReflection();
    child->snapshot = w.snapshot;
    child->root = w.root;
    child->msg = f->is_repeated() ? r->AddMessage(w.msg, f) : r->MutableMessage(w.msg, f);
    return 1;
  });
}

void SerializeInto(Writer& w) { w.buffer = SerializeDeterministic(*w.msg); }

int C_wmessage_buffer(lua_State* L) {
  Writer& w = CheckWriter(L, 1);
  return Guarded(L, [&] {
    SerializeInto(w);
    lua_pushlightuserdata(L, w.buffer.data());
    lua_pushnumber(L, static_cast<lua_Number>(w.buffer.size()));
    return 2;
  });
}

int C_wmessage_buffer_string(lua_State* L) {
  Writer& w = CheckWriter(L, 1);
  return Guarded(L, [&] {
    SerializeInto(w);
    PushString(L, w.buffer);
    return 1;
  });
}

// -- Reading ------------------------------------------------------------------

int C_rmessage_new(lua_State* L) {
  Env& env = CheckEnv(L, 1);
  const char* type = luaL_checkstring(L, 2);
  // Plain variables, not a structured binding: the lambda below captures them.
  const auto [data_at, size_of] = CheckBytes(L, 3);
  const char* data = data_at;
  const size_t size = size_of;
  const gp::Descriptor* d = env.schema.FindMessage(type);
  if (d == nullptr) {
    env.last_error = "Proto not found";
    return 0;
  }
  Reader* r = NewUserdata<Reader>(L, kReaderMeta);
  return Guarded(L, [&] {
    r->snapshot = env.schema.Snapshot();
    r->root.reset(r->snapshot->factory.GetPrototype(d)->New());
    if (!r->root->ParsePartialFromArray(data, static_cast<int>(size))) {
      env.last_error = "decode context error";
      r->root.reset();
      r->snapshot.reset();
      return 0;
    }
    r->msg = r->root.get();
    return 1;
  });
}

int C_rmessage_delete(lua_State* L) {
  auto* r = static_cast<Reader*>(luaL_checkudata(L, 1, kReaderMeta));
  r->msg = nullptr;
  r->root.reset();
  r->snapshot.reset();
  return 0;
}

// Index 0 of a singular field is its value (its default when unset); an index past the
// end of a repeated field gives nil.
bool CheckIndex(lua_State* L, const gp::Message& msg, const FieldDescriptor* f, int* index) {
  const lua_Number n = luaL_optnumber(L, 3, 0);
  if (!f->is_repeated()) {
    *index = -1;
    return n == 0;
  }
  const int size = msg.GetReflection()->FieldSize(msg, f);
  if (n < 0 || n >= size) return false;
  *index = static_cast<int>(n);
  return true;
}

int C_rmessage_int(lua_State* L) {
  Reader& r = CheckReader(L, 1);
  const FieldDescriptor* f = CheckField(L, *r.msg, 2);
  int index = 0;
  if (!CheckIndex(L, *r.msg, f, &index)) return 0;
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return luaL_error(L, "field '%s' is not a number", f->name().c_str());
    case FieldDescriptor::CPPTYPE_BOOL: {
      const gp::Reflection* refl = r.msg->GetReflection();
      lua_pushnumber(L, (index < 0 ? refl->GetBool(*r.msg, f) : refl->GetRepeatedBool(*r.msg, f, index)) ? 1 : 0);
      return 1;
    }
    default: {
      ValueOptions numbers;
      numbers.enum_as_name = false;
      PushScalar(L, *r.msg, f, index, numbers);
      return 1;
    }
  }
}

int C_rmessage_real(lua_State* L) { return C_rmessage_int(L); }

int C_rmessage_string(lua_State* L) {
  Reader& r = CheckReader(L, 1);
  const FieldDescriptor* f = CheckField(L, *r.msg, 2);
  int index = 0;
  if (!CheckIndex(L, *r.msg, f, &index)) return 0;
  if (f->cpp_type() != FieldDescriptor::CPPTYPE_STRING && f->cpp_type() != FieldDescriptor::CPPTYPE_ENUM) {
    return luaL_error(L, "field '%s' is not a string", f->name().c_str());
  }
  return Guarded(L, [&] {
    PushScalar(L, *r.msg, f, index, ValueOptions{});
    return 1;
  });
}

int C_rmessage_message(lua_State* L) {
  Reader& r = CheckReader(L, 1);
  const FieldDescriptor* f = CheckField(L, *r.msg, 2);
  if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
    return luaL_error(L, "field '%s' is not a message", f->name().c_str());
  }
  int index = 0;
  if (!CheckIndex(L, *r.msg, f, &index)) return 0;
  Reader* child = NewUserdata<Reader>(L, kReaderMeta);
  return Guarded(L, [&] {
    const gp::Reflection* refl = r.msg->GetReflection();
    child->snapshot = r.snapshot;
    child->root = r.root;
    child->msg = index < 0 ? &refl->GetMessage(*r.msg, f) : &refl->GetRepeatedMessage(*r.msg, f, index);
    return 1;
  });
}

int C_rmessage_size(lua_State* L) {
  Reader& r = CheckReader(L, 1);
  const FieldDescriptor* f = CheckField(L, *r.msg, 2);
  const gp::Reflection* refl = r.msg->GetReflection();
  lua_pushnumber(L, f->is_repeated() ? refl->FieldSize(*r.msg, f) : (refl->HasField(*r.msg, f) ? 1 : 0));
  return 1;
}

// -- Decoding with a callback ---------------------------------------------------

// Stack: 1 env, 2 callback, 3 table. Pushes the value of one element (index -1: the
// singular field); message values are whatever the callback makes of (type, bytes).
void PushDecoded(lua_State* L, const gp::Message& msg, const FieldDescriptor* f, int index) {
  if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
    PushScalar(L, msg, f, index, ValueOptions{});
    return;
  }
  const gp::Reflection* r = msg.GetReflection();
  const gp::Message& sub = index < 0 ? r->GetMessage(msg, f) : r->GetRepeatedMessage(msg, f, index);
  std::string bytes = sub.SerializePartialAsString();
  lua_pushvalue(L, 2);
  PushString(L, f->message_type()->full_name());
  PushString(L, bytes);
  if (lua_pcall(L, 2, 1, 0) != 0) {
    std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error in decode callback";
    lua_pop(L, 1);
    throw ProtoError(error);
  }
}

int C_decode(lua_State* L) {
  Env& env = CheckEnv(L, 1);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  luaL_checktype(L, 3, LUA_TTABLE);
  const char* type = luaL_checkstring(L, 4);
  // Plain variables, not a structured binding: the lambda below captures them.
  const auto [data_at, size_of] = CheckBytes(L, 5);
  const char* data = data_at;
  const size_t size = size_of;
  const gp::Descriptor* d = env.schema.FindMessage(type);
  if (d == nullptr) {
    env.last_error = "Proto not found";
    lua_pushboolean(L, 0);
    return 1;
  }
  return Guarded(L, [&] {
    std::shared_ptr<SchemaSnapshot> snapshot = env.schema.Snapshot();
    std::unique_ptr<gp::Message> msg(snapshot->factory.GetPrototype(d)->New());
    if (!msg->ParsePartialFromArray(data, static_cast<int>(size))) {
      env.last_error = "decode context error";
      lua_pushboolean(L, 0);
      return 1;
    }
    if (!lua_checkstack(L, 8)) throw ProtoError("Lua stack overflow");
    std::vector<const FieldDescriptor*> fields;
    msg->GetReflection()->ListFields(*msg, &fields);
    for (const FieldDescriptor* f : fields) {
      PushString(L, f->name());
      if (f->is_repeated()) {
        const int n = msg->GetReflection()->FieldSize(*msg, f);
        lua_createtable(L, n, 0);
        for (int i = 0; i < n; ++i) {
          PushDecoded(L, *msg, f, i);
          lua_rawseti(L, -2, i + 1);
        }
      } else {
        PushDecoded(L, *msg, f, -1);
      }
      lua_rawset(L, 3);
    }
    lua_pushboolean(L, 1);
    return 1;
  });
}

const luaL_Reg kFunctions[] = {
    {"_env_new", C_env_new},
    {"_env_delete", C_env_delete},
    {"_env_register", C_env_register},
    {"_env_type", C_env_type},
    {"_env_enum_id", C_env_enum_id},
    {"_last_error", C_last_error},
    {"_gc", C_gc},
    {"_add_rmessage", C_nothing},
    {"_wmessage_new", C_wmessage_new},
    {"_wmessage_delete", C_wmessage_delete},
    {"_wmessage_int", C_wmessage_value},
    {"_wmessage_integer", C_wmessage_value},
    {"_wmessage_int32", C_wmessage_value},
    {"_wmessage_int64", C_wmessage_value},
    {"_wmessage_int52", C_wmessage_value},
    {"_wmessage_uint52", C_wmessage_value},
    {"_wmessage_real", C_wmessage_value},
    {"_wmessage_string", C_wmessage_value},
    {"_wmessage_message", C_wmessage_message},
    {"_wmessage_buffer", C_wmessage_buffer},
    {"_wmessage_buffer_string", C_wmessage_buffer_string},
    {"_rmessage_new", C_rmessage_new},
    {"_rmessage_delete", C_rmessage_delete},
    {"_rmessage_int", C_rmessage_int},
    {"_rmessage_integer", C_rmessage_int},
    {"_rmessage_int32", C_rmessage_int},
    {"_rmessage_int64", C_rmessage_int},
    {"_rmessage_int52", C_rmessage_int},
    {"_rmessage_uint52", C_rmessage_int},
    {"_rmessage_real", C_rmessage_real},
    {"_rmessage_string", C_rmessage_string},
    {"_rmessage_message", C_rmessage_message},
    {"_rmessage_size", C_rmessage_size},
    {"_decode", C_decode},
    {nullptr, nullptr},
};

void NewMetatable(lua_State* L, const char* name, lua_CFunction gc) {
  luaL_newmetatable(L, name);
  lua_pushcfunction(L, gc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
}

}  // namespace

extern "C" int luaopen_protobuf_c(lua_State* L) {
  NewMetatable(L, kEnvMeta, Destroy<Env>);
  NewMetatable(L, kWriterMeta, Destroy<Writer>);
  NewMetatable(L, kReaderMeta, Destroy<Reader>);
  luaL_register(L, "protobuf.c", kFunctions);
  RegisterPatterns(L);
  return 1;
}
