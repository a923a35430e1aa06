// A Lua state for the protobuf module tests, with protoc's fixture bytes as globals.
//
// Internal to the luamods tests.
//
//   ProtoTestState lua;                      // SCHEMA, FULL, SIMPLE, ... are set
//   EXPECT_EQ(lua.Run("assert(pb.load(SCHEMA))"), "");  // "" or the error text
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "luamods/LuaMods.h"

namespace engine::lua::proto {

class ProtoTestState {
 public:
  // Helpers every chunk can use: eq(got, want, what) and hex(bytes).
  static constexpr const char* kHelpers = R"(
  function eq(got, want, what)
    if got ~= want then
      error((what or "value") .. ": got " .. tostring(got) .. ", want " .. tostring(want), 2)
    end
  end
  function hex(s) return (s:gsub(".", function(c) return string.format("%02x", c:byte()) end)) end
)";

  // For "pb" tests: fdset(files) gives the bytes of a FileDescriptorSet built from
  // tables, encoded by "pb" itself in a state of its own that holds descriptor.proto,
  // as the pure-Lua .proto compiler produces them.
  static constexpr const char* kSchemaBuilder = R"(
  do
    local main = pb.state(nil)
    assert(pb.load(DESCRIPTOR))
    local builder = pb.state(main)
    function fdset(files)
      local old = pb.state(builder)
      local ok, bytes = pcall(pb.encode, "google.protobuf.FileDescriptorSet", {file = files})
      pb.state(old)
      assert(ok, bytes)
      return bytes
    end
    -- one proto3 (or `syntax`) file of messages: {name = ..., field = {...}}
    function file(package, messages, syntax, extra)
      local f = {name = package .. ".proto", package = package, syntax = syntax or "proto3",
                 message_type = messages}
      for k, v in pairs(extra or {}) do f[k] = v end
      return f
    end
  end
)";

  ProtoTestState() : m_L(luaL_newstate()) {
    luaL_openlibs(m_L);
    luaopen_pb(m_L);
    luaopen_protobuf_c(m_L);
    lua_settop(m_L, 0);
    SetBytes("SCHEMA", "schema.pb");
    SetBytes("SCHEMA_V2", "schema_v2.pb");
    SetBytes("SCHEMA_ALONE", "schema_alone.pb");
    SetBytes("FULL", "sample_full.bin");
    SetBytes("SIMPLE", "sample_simple.bin");
    SetBytes("LEGACY", "legacy_defaults.bin");
    SetBytes("UNPACKED", "unpacked_nums.bin");
    SetBytes("DESCRIPTOR", "descriptor.pb");
    SetBytes("ADDRESSBOOK", "addressbook.pb");
    lua_pushstring(m_L, LUAMOD_PROTOBUF_FIXTURES);
    lua_setglobal(m_L, "FIXTURES");
    Run(kHelpers);
  }
  ~ProtoTestState() { lua_close(m_L); }
  ProtoTestState(const ProtoTestState&) = delete;
  ProtoTestState& operator=(const ProtoTestState&) = delete;

  lua_State* L() const { return m_L; }

  // The error a chunk raises inside pcall, or "no error".
  std::string ErrorOf(const std::string& code) {
    const std::string chunk = "local ok, err = pcall(function() " + code +
                              " end)\nRESULT = ok and 'no error' or tostring(err)";
    EXPECT_EQ(Run(chunk), "");
    lua_getglobal(m_L, "RESULT");
    std::string result = lua_isstring(m_L, -1) ? lua_tostring(m_L, -1) : "";
    lua_settop(m_L, 0);
    return result;
  }

  // Runs a chunk; returns "" on success, else the error text.
  std::string Run(const std::string& code) {
    std::string error;
    if (luaL_loadbuffer(m_L, code.data(), code.size(), "test") != 0 || lua_pcall(m_L, 0, 0, 0) != 0) {
      error = lua_isstring(m_L, -1) ? lua_tostring(m_L, -1) : "(non-string error)";
    }
    lua_settop(m_L, 0);
    return error;
  }

 private:
  void SetBytes(const char* global, const char* file) {
    std::ifstream in(std::string(LUAMOD_PROTOBUF_FIXTURES) + "/" + file, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << file;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lua_pushlstring(m_L, bytes.data(), bytes.size());
    lua_setglobal(m_L, global);
  }

  lua_State* m_L;
};

}  // namespace engine::lua::proto
