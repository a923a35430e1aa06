// Tests that Debian's static lua-cjson runs on our LuaJIT, opened the way the host opens it.
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "luamods/LuaMods.h"

namespace {

// Gives each test a fresh Lua state with both cjson modules loaded and runs the checks as Lua
// asserts. Run turns a failed assert into its error text, so comparing with the empty string puts
// the Lua message into the test output. The state is closed after each test, so nothing carries
// over.
class CjsonTest : public ::testing::Test {
 protected:
  // As the host does: both modules go straight into the loaded-modules table,
  // so require finds them without a file lookup.
  void SetUp() override {
    m_state = luaL_newstate();
    luaL_openlibs(m_state);
    // luaL_openlibs has to run first, since it creates this table, which scripts see as
    // package.loaded. Each open function leaves its module on top, so the table is at -2 for
    // lua_setfield.
    lua_getfield(m_state, LUA_REGISTRYINDEX, "_LOADED");
    luaopen_cjson(m_state);
    lua_setfield(m_state, -2, "cjson");
    luaopen_cjson_safe(m_state);
    lua_setfield(m_state, -2, "cjson.safe");
    lua_settop(m_state, 0);
  }
  void TearDown() override { lua_close(m_state); }

  // Runs a chunk; "" or the error text.
  std::string Run(const std::string& chunk) {
    // Either failure leaves its message on the stack; it is copied before the pop because Lua may
    // free it afterwards.
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), "=test") != 0 ||
        lua_pcall(m_state, 0, 0, 0) != 0) {
      std::string text = lua_tostring(m_state, -1);
      lua_pop(m_state, 1);
      return text;
    }
    return "";
  }

  lua_State* m_state = nullptr;
};

TEST_F(CjsonTest, RequireFindsBothModulesInTheLoadedTable) {
  EXPECT_EQ(Run(R"lua(
    local cjson, safe = require('cjson'), require('cjson.safe')
    assert(type(cjson) == 'table' and type(safe) == 'table' and cjson ~= safe)
    assert(package.loaded['cjson'] == cjson and package.loaded['cjson.safe'] == safe)
  )lua"),
            "");
}

TEST_F(CjsonTest, EncodeAndDecodeRoundTrip) {
  // Exact text is compared only for an array and a one-key table, as Lua fixes no order for
  // several keys.
  EXPECT_EQ(Run(R"lua(
    local cjson = require('cjson')
    assert(cjson.encode({1, 2, 'three'}) == '[1,2,"three"]')
    assert(cjson.encode({q = 'say "hi"'}) == '{"q":"say \\"hi\\""}')
    local text = cjson.encode({name = 'hero', level = 12, tags = {'a', 'b'}, ratio = 0.25})
    local back = cjson.decode(text)
    assert(back.name == 'hero' and back.level == 12 and back.ratio == 0.25)
    assert(#back.tags == 2 and back.tags[1] == 'a' and back.tags[2] == 'b')
    local v = cjson.decode('{"n":1.5,"t":true,"z":null,"u":"\\u00e9"}')
    assert(v.n == 1.5 and v.t == true and v.z == cjson.null and v.u == '\195\169')
  )lua"),
            "");
}

TEST_F(CjsonTest, SafeDecodeReturnsNilAndMessageWhereDecodeRaises) {
  // The text ends where a value is due, so both decoders must fail; only the plain one needs
  // pcall.
  EXPECT_EQ(Run(R"lua(
    local value, err = require('cjson.safe').decode('{"a": ')
    assert(value == nil, 'decoded something')
    assert(type(err) == 'string' and err:find('character'), tostring(err))
    local ok, raised = pcall(require('cjson').decode, '{"a": ')
    assert(not ok and raised:find('character'), tostring(raised))
  )lua"),
            "");
}

}  // namespace
