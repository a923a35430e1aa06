// The environment object of the "protobuf.c" module, shared by its message and pattern
// functions.
//
// Internal to luamods/: include LuaMods.h instead.
//
//   Env& env = CheckEnv(L, 1);              // raises on a deleted environment
//   ClearIfDefault(msg, field);             // what the published encoder leaves out
#pragma once

#include <string>

#include <lua.hpp>

#include <google/protobuf/message.h>

#include "luamods/internal/ProtoSchema.h"

namespace engine::lua::proto {

constexpr const char* kEnvMeta = "protobuf.c.env";

struct Env {
  ProtoSchema schema;
  std::string last_error;
  bool deleted = false;
};

inline Env& CheckEnv(lua_State* L, int idx) {
  auto* env = static_cast<Env*>(luaL_checkudata(L, idx, kEnvMeta));
  if (env->deleted) luaL_error(L, "protobuf environment already deleted");
  return *env;
}

// The published encoder writes an optional field only when its value differs from the
// field's default: a singular, non-required field holding its default is cleared here.
void ClearIfDefault(google::protobuf::Message* msg, const google::protobuf::FieldDescriptor* field);

// The bytes of a FileDescriptorSet holding descriptor.proto, registered in every new
// environment so that descriptor messages decode without registration.
const std::string& DescriptorProtoSet();

// Adds the pattern functions (_pattern_new, _pattern_pack, ...) to the table on top.
void RegisterPatterns(lua_State* L);

}  // namespace engine::lua::proto
