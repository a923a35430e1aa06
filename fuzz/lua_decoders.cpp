// The native modules' decoders as scripts reach them: pb.decode and protobuf.c's decode against
// a small schema of every field kind, pb.load of a hostile schema, and struct.unpack with a
// format from the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <google/protobuf/descriptor.pb.h>

#include "engine/lua/LuaApi.h"
#include "luamods/LuaMods.h"

namespace {

std::string Schema() {
  google::protobuf::FileDescriptorSet set;
  google::protobuf::FileDescriptorProto* file = set.add_file();
  file->set_name("fuzz.proto");
  file->set_package("fz");
  file->set_syntax("proto2");
  google::protobuf::DescriptorProto* m = file->add_message_type();
  m->set_name("M");
  using F = google::protobuf::FieldDescriptorProto;
  const F::Type types[] = {F::TYPE_DOUBLE, F::TYPE_FLOAT, F::TYPE_INT64, F::TYPE_UINT64, F::TYPE_INT32,
                           F::TYPE_FIXED64, F::TYPE_FIXED32, F::TYPE_BOOL, F::TYPE_STRING, F::TYPE_BYTES,
                           F::TYPE_UINT32, F::TYPE_SFIXED32, F::TYPE_SFIXED64, F::TYPE_SINT32, F::TYPE_SINT64};
  int number = 1;
  for (const F::Type t : types) {
    for (const F::Label label : {F::LABEL_OPTIONAL, F::LABEL_REPEATED}) {
      F* f = m->add_field();
      f->set_name("f" + std::to_string(number));
      f->set_number(number++);
      f->set_label(label);
      f->set_type(t);
    }
  }
  F* child = m->add_field();
  child->set_name("child");
  child->set_number(number++);
  child->set_label(F::LABEL_REPEATED);
  child->set_type(F::TYPE_MESSAGE);
  child->set_type_name(".fz.M");
  return set.SerializeAsString();
}

lua_State* MakeState() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_pushcfunction(L, luaopen_pb);
  lua_call(L, 0, 1);
  lua_setglobal(L, "pb");
  lua_pushcfunction(L, luaopen_struct);
  lua_call(L, 0, 1);
  lua_setglobal(L, "struct");
  lua_pushcfunction(L, luaopen_protobuf_c);
  lua_call(L, 0, 1);
  lua_setglobal(L, "pbc");
  const std::string schema = Schema();
  lua_getglobal(L, "pb");
  lua_getfield(L, -1, "load");
  lua_pushlstring(L, schema.data(), schema.size());
  lua_call(L, 1, 1);
  if (!lua_toboolean(L, -1)) std::abort();
  lua_settop(L, 0);
  lua_pushlstring(L, schema.data(), schema.size());
  lua_setglobal(L, "schema");
  if (luaL_dostring(L, R"(
    pbc_env = pbc._env_new()
    pbc._env_register(pbc_env, schema)
    function pbc_decode(data) pbc._decode(pbc_env, function() end, {}, "fz.M", data) end
    function decode(data) return pb.decode("fz.M", data) end
    function load_schema(data) local old = pb.state(nil) pb.load(data) pb.state(old) end
    function unpack(fmt, data) return struct.unpack(fmt, data) end
  )") != 0) std::abort();
  return L;
}

void Call(lua_State* L, const char* function, const uint8_t* data, size_t size, const char* fmt = nullptr) {
  lua_getglobal(L, function);
  int args = 1;
  if (fmt != nullptr) {
    lua_pushstring(L, fmt);
    ++args;
  }
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  lua_pcall(L, args, 0, 0);  // errors are the decoders' answer to bad input
  lua_settop(L, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lua_State* L = [] {
    lua_State* made = MakeState();
    // Closed at exit: the modules' objects live in the interpreter's own heap, which the
    // leak check does not see as reachable.
    static lua_State* closing = made;
    std::atexit([] { lua_close(closing); });
    return made;
  }();
  if (size == 0) return 0;
  switch (data[0] % 4) {
    case 0: Call(L, "decode", data + 1, size - 1); break;
    case 1: Call(L, "load_schema", data + 1, size - 1); break;
    case 3: Call(L, "pbc_decode", data + 1, size - 1); break;
    default: {
      // The format is the text up to the first NUL (a few bytes), the data what follows.
      size_t end = 1;
      while (end < size && end < 17 && data[end] != 0) ++end;
      const std::string fmt(reinterpret_cast<const char*>(data + 1), end - 1);
      const size_t rest = end < size ? end + 1 : size;
      Call(L, "unpack", data + rest, size - rest, fmt.c_str());
    }
  }
  // What the input made is freed before it ends, so the fuzzer's leak check sees no growth.
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}
