// Tests of the "struct" module in a real LuaJIT state, through scripts.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include "luamods/LuaMods.h"

namespace {

using namespace std::string_literals;

// Packs the values, compares with the expected bytes, unpacks them back and
// checks each value, the returned next position and the format's size.
// Errors raised by the module from a C function carry the Lua caller's
// position in LuaJIT ("test:1: ..."), which the expectations below keep.
constexpr const char* kHelpers = R"lua(
local function hex(s)
  return (s:gsub('.', function(c) return string.format('%02x ', c:byte()) end))
end
function check(fmt, bytes, ...)
  local n = select('#', ...)
  local packed = struct.pack(fmt, ...)
  if packed ~= bytes then
    error('pack gave ' .. hex(packed) .. 'want ' .. hex(bytes), 0)
  end
  local got = {struct.unpack(fmt, bytes)}
  for i = 1, n do
    if got[i] ~= select(i, ...) then
      error('value ' .. i .. ' unpacked as ' .. tostring(got[i]), 0)
    end
  end
  if got[n + 1] ~= #bytes + 1 then
    error('next position ' .. tostring(got[n + 1]), 0)
  end
  if not fmt:find('s') and struct.size(fmt) ~= #bytes then
    error('size ' .. struct.size(fmt), 0)
  end
end
)lua";

bool HostIsLittleEndian() {
  const std::uint16_t probe = 1;
  unsigned char first = 0;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

class StructTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_state = luaL_newstate();
    luaL_openlibs(m_state);
    luaopen_struct(m_state);
    lua_settop(m_state, 0);
    ASSERT_EQ(Run(kHelpers), "");
  }
  void TearDown() override { lua_close(m_state); }

  // Runs a chunk with string arguments (read with ...); "" or the error text.
  std::string Run(const std::string& chunk, const std::vector<std::string>& args = {}) {
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), "=test") != 0) return Pop();
    for (const std::string& arg : args) lua_pushlstring(m_state, arg.data(), arg.size());
    if (lua_pcall(m_state, static_cast<int>(args.size()), 0, 0) != 0) return Pop();
    return "";
  }

  // Evaluates an expression list; the results joined by '|', numbers as %.17g,
  // or "error: " and the message. The expressions are call arguments, not a
  // tail call, so argument errors can name the called function.
  std::string Eval(const std::string& exprs) {
    const std::string chunk =
        "local function all(...) return select('#', ...), {...} end return all(" + exprs + ")";
    const int base = lua_gettop(m_state);
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), "=test") != 0 ||
        lua_pcall(m_state, 0, 2, 0) != 0) {
      return "error: " + Pop();
    }
    const int count = static_cast<int>(lua_tointeger(m_state, base + 1));
    std::string out;
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(m_state, base + 2, i);
      if (i > 1) out += '|';
      if (lua_type(m_state, -1) == LUA_TNUMBER) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", lua_tonumber(m_state, -1));
        out += text;
      } else if (lua_type(m_state, -1) == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(m_state, -1, &len);
        out.append(s, len);
      } else if (lua_type(m_state, -1) == LUA_TBOOLEAN) {
        out += lua_toboolean(m_state, -1) ? "true" : "false";
      } else {
        out += luaL_typename(m_state, -1);
      }
      lua_pop(m_state, 1);
    }
    lua_settop(m_state, base);
    return out;
  }

  std::string Pop() {
    size_t len = 0;
    const char* s = lua_tolstring(m_state, -1, &len);
    std::string text = s ? std::string(s, len) : "(non-string error)";
    lua_pop(m_state, 1);
    return text;
  }

  lua_State* m_state = nullptr;
};

TEST_F(StructTest, OpenRegistersGlobalAndLoadedTableAndLeavesItOnTheStack) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  const int top = lua_gettop(L);
  EXPECT_EQ(luaopen_struct(L), 1);
  ASSERT_EQ(lua_gettop(L), top + 1);
  EXPECT_EQ(lua_type(L, -1), LUA_TTABLE);
  lua_getglobal(L, "struct");
  EXPECT_TRUE(lua_rawequal(L, -1, -2));
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaded");
  lua_getfield(L, -1, "struct");
  EXPECT_TRUE(lua_rawequal(L, -1, -5));
  lua_close(L);

  EXPECT_EQ(Eval("require('struct') == struct, type(struct.pack), type(struct.unpack), "
                 "type(struct.size)"),
            "true|function|function|function");
}

struct RoundTrip {
  const char* fmt;
  std::string bytes;
  const char* values;  // Lua expressions
};

TEST_F(StructTest, PacksExactBytesAndUnpacksThemBack) {
  const RoundTrip cases[] = {
      {"<b", "\xff", "-1"},
      {"<b", "\x7f", "127"},
      {"<B", "\xff", "255"},
      {"<h", "\xfe\xff", "-2"},
      {">h", "\xff\xfe", "-2"},
      {"<H", "\x34\x12", "0x1234"},
      {">H", "\x12\x34", "0x1234"},
      {"<l", "\xff\xff\xff\xff\xff\xff\xff\xff", "-1"},
      {">L", "\x00\x00\x00\x01\x00\x00\x00\x00"s, "2^32"},
      {"<T", "\x05\x00\x00\x00\x00\x00\x00\x00"s, "5"},
      {"<i", "\x01\x00\x00\x00"s, "1"},
      {">i4", "\xff\xff\xff\xfe", "-2"},
      {"<I2", "\xff\xff", "65535"},
      {"<i3", "\x00\x00\x80"s, "-8388608"},
      {">I3", "\x01\x02\x03", "0x010203"},
      {"<i8", "\x00\x00\x00\x00\x00\x00\x00\x80"s, "-2^63"},
      {">I8", "\x00\x20\x00\x00\x00\x00\x00\x00"s, "2^53"},
      {">i7", "\xe0\x00\x00\x00\x00\x00\x00"s, "-2^53"},
      {"<f", "\x00\x00\xc0\x3f"s, "1.5"},
      {">f", "\x3f\xc0\x00\x00"s, "1.5"},
      {"<d", "\x00\x00\x00\x00\x00\x00\xf0\x3f"s, "1"},
      {">d", "\xc0\x00\x00\x00\x00\x00\x00\x00"s, "-2"},
      {"c3", "a\0b"s, "'a\\0b'"},
      {"c", "a", "'a'"},
      {"xBx", "\x00\x07\x00"s, "7"},
      {"< b > h", "\x01\x00\x02"s, "1, 2"},
      {"<bI2>I2", "\x01\x02\x00\x00\x03"s, "1, 2, 3"},
      // Alignment: each item at a multiple of min(its size, the maximum).
      {"!4<bi", "\x01\x00\x00\x00\x02\x00\x00\x00"s, "1, 2"},
      {"!2<bi", "\x01\x00\x02\x00\x00\x00"s, "1, 2"},
      {"!<bd", "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xf0\x3f"s, "1, 1"},
      {"!8<bh", "\x01\x00\x02\x00"s, "1, 2"},
      {"!4<bc2i", "\x01xy\x00\x02\x00\x00\x00"s, "1, 'xy', 2"},
      {"!4<bxh", "\x01\x00\x02\x00"s, "1, 2"},
      {"<!4b!1i", "\x01\x02\x00\x00\x00"s, "1, 2"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.fmt);
    EXPECT_EQ(Run("local fmt, bytes = ...; check(fmt, bytes, " + std::string(c.values) + ")",
                  {c.fmt, c.bytes}),
              "");
  }
}

TEST_F(StructTest, NativeEndiannessIsTheDefaultAndTheEqualsMark) {
  const char* native = HostIsLittleEndian() ? "'<'" : "'>'";
  EXPECT_EQ(Eval("struct.pack('i2', 1) == struct.pack(" + std::string(native) + " .. 'i2', 1)"),
            "true");
  EXPECT_EQ(Eval("struct.pack('>=i2', 1) == struct.pack('i2', 1)"), "true");
  EXPECT_EQ(Eval("struct.pack('<>d', 1.5) == struct.pack('>d', 1.5)"), "true");
}

TEST_F(StructTest, ZeroTerminatedStrings) {
  EXPECT_EQ(Run("check('s', 'hi\\0', 'hi')"), "");
  EXPECT_EQ(Run("check('s', '\\0', '')"), "");
  EXPECT_EQ(Run("check('!4<sbi', 'ab\\0\\1\\2\\0\\0\\0', 'ab', 1, 2)"), "");
  EXPECT_EQ(Eval("struct.unpack('ss', 'one\\0two\\0')"), "one|two|9");
  EXPECT_EQ(Eval("struct.unpack('bs', '\\1\\0')"), "1||3");
}

TEST_F(StructTest, IntegersTruncateLooselyAndKeepTheLowBytes) {
  EXPECT_EQ(Eval("struct.pack('<B', 256)"), "\0"s);
  EXPECT_EQ(Eval("struct.pack('<b', 255)"), "\xff");
  EXPECT_EQ(Eval("struct.pack('<B', -1)"), "\xff");
  EXPECT_EQ(Eval("struct.pack('<i2', 1.9)"), "\x01\x00"s);
  EXPECT_EQ(Eval("struct.pack('<i2', -1.9)"), "\xff\xff");
  EXPECT_EQ(Eval("struct.pack('<I8', 2^64 - 2048)"), "\x00\xf8\xff\xff\xff\xff\xff\xff"s);
  // Beyond 2^53 a double holds no exact integer: this reads 2^64 - 1.
  EXPECT_EQ(Eval("struct.unpack('<I8', ('\\255'):rep(8))"), "1.8446744073709552e+19|9");
  EXPECT_EQ(Eval("struct.unpack('<i8', ('\\255'):rep(8))"), "-1|9");
  EXPECT_EQ(Eval("struct.pack('<I8', 2^64)"),
            "error: test:1: bad argument #2 to 'pack' (integer out of range)");
  EXPECT_EQ(Eval("struct.pack('<ii', 1, 0/0)"),
            "error: test:1: bad argument #3 to 'pack' (integer out of range)");
  EXPECT_EQ(Eval("struct.pack('<i8', -2^63 - 4096)"),
            "error: test:1: bad argument #2 to 'pack' (integer out of range)");
}

TEST_F(StructTest, FloatKeepsSinglePrecision) {
  EXPECT_EQ(Eval("struct.unpack('<f', struct.pack('<f', 0.1))"), "0.10000000149011612|5");
  EXPECT_EQ(Eval("struct.unpack('>d', struct.pack('>d', 0.1))"), "0.10000000000000001|9");
}

TEST_F(StructTest, FixedCharsPackDiscardsTheRestAndC0TakesTheWholeString) {
  EXPECT_EQ(Eval("struct.pack('c2', 'abc')"), "ab");
  EXPECT_EQ(Eval("struct.pack('c0', 'abc')"), "abc");
  EXPECT_EQ(Eval("struct.pack('Bc0', 3, 'abc')"), "\x03" "abc");
  EXPECT_EQ(Eval("struct.pack('c5', 'abc')"),
            "error: test:1: bad argument #2 to 'pack' (string too short)");
}

TEST_F(StructTest, C0UnpacksThePreviousNumberOfCharsAndDropsThatNumber) {
  EXPECT_EQ(Eval("struct.unpack('<Bc0', '\\3abcd')"), "abc|5");
  EXPECT_EQ(Eval("struct.unpack('<hc0B', '\\2\\0xyz')"), "xy|122|6");
  EXPECT_EQ(Eval("struct.unpack('<Bc0', '\\0')"), "|2");
  EXPECT_EQ(Eval("struct.unpack('c0', 'abc')"), "error: test:1: format 'c0' needs a previous size");
  EXPECT_EQ(Eval("struct.unpack('c0', 'abc', 1)"), "error: test:1: format 'c0' needs a previous size");
  EXPECT_EQ(Eval("struct.unpack('sc0', 'a\\0b')"), "error: test:1: format 'c0' needs a previous size");
  EXPECT_EQ(Eval("struct.unpack('Bc0', '\\5ab')"),
            "error: test:1: bad argument #2 to 'unpack' (data string too short)");
  EXPECT_EQ(Eval("struct.unpack('<bc0', '\\255ab')"),
            "error: test:1: bad argument #2 to 'unpack' (data string too short)");
}

TEST_F(StructTest, UnpackStartsAtTheGivenPosition) {
  EXPECT_EQ(Eval("struct.unpack('<h', '\\0\\0\\1\\0', 3)"), "1|5");
  EXPECT_EQ(Eval("struct.unpack('', 'abc', 2)"), "2");
  // Alignment counts from the start of the string, not from the position.
  EXPECT_EQ(Eval("struct.unpack('!4<i', '\\9\\0\\0\\0\\7\\0\\0\\0', 2)"), "7|9");
  EXPECT_EQ(Run(R"lua(
    local data = struct.pack('ss', 'first', 'second')
    local a, next = struct.unpack('s', data)
    local b, last = struct.unpack('s', data, next)
    assert(a == 'first' and b == 'second' and last == #data + 1)
  )lua"),
            "");
  EXPECT_EQ(Eval("struct.unpack('b', 'ab', 3)"),
            "error: test:1: bad argument #2 to 'unpack' (data string too short)");
  EXPECT_EQ(Eval("struct.unpack('b', 'ab', 0)"),
            "error: test:1: bad argument #3 to 'unpack' (offset must be 1 or greater)");
}

TEST_F(StructTest, SizeFollowsNativeSizesAndAlignment) {
  const std::pair<const char*, const char*> cases[] = {
      {"''", "0"},
      {"'<bhlTifd'", "35"},
      {"'!bhlTifd'", "40"},
      {"'!4bd'", "12"},
      {"'c10x'", "11"},
      {"'i3i5 I7'", "15"},
      {"'!2bc3h'", "6"},
  };
  for (const auto& [fmt, size] : cases) {
    SCOPED_TRACE(fmt);
    EXPECT_EQ(Eval("struct.size(" + std::string(fmt) + ")"), size);
  }
}

TEST_F(StructTest, ErrorsNameTheArgumentAndTheFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"struct.pack('z')", "bad argument #1 to 'pack' (invalid format option 'z')"},
      {"struct.unpack('4', '')", "bad argument #1 to 'unpack' (invalid format option '4')"},
      {"struct.size('bq')", "bad argument #1 to 'size' (invalid format option 'q')"},
      {"struct.pack('i9', 1)", "integral size 9 is larger than limit of 8"},
      {"struct.pack('I0', 1)", "integral size 0 is not allowed"},
      {"struct.size('c99999999999')", "integral size overflow"},
      {"struct.size('!3')", "alignment 3 is not a power of 2"},
      {"struct.size('!4i3')", "alignment 3 is not a power of 2"},
      {"struct.size('s')", "bad argument #1 to 'size' (option 's' has no fixed size)"},
      {"struct.size('bc0')", "bad argument #1 to 'size' (option 'c0' has no fixed size)"},
      {"struct.unpack('<i', '\\1\\2\\3')",
       "bad argument #2 to 'unpack' (data string too short)"},
      {"struct.unpack('!4bi', '\\1\\0\\0\\0\\2\\0\\0')",
       "bad argument #2 to 'unpack' (data string too short)"},
      {"struct.unpack('bx', '\\1')", "bad argument #2 to 'unpack' (data string too short)"},
      {"struct.unpack('s', 'abc')", "unfinished string in data"},
      {"struct.pack('<i', 'x')", "bad argument #2 to 'pack' (number expected, got string)"},
      {"struct.pack('<ii', 1)", "bad argument #3 to 'pack' (number expected, got no value)"},
      {"struct.pack('bs', 1)", "bad argument #3 to 'pack' (string expected, got no value)"},
      {"struct.pack('c2', {})", "bad argument #2 to 'pack' (string expected, got table)"},
      {"struct.unpack('i')", "bad argument #2 to 'unpack' (string expected, got no value)"},
      {"struct.size()", "bad argument #1 to 'size' (string expected, got no value)"},
  };
  for (const auto& [chunk, message] : cases) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(Eval(chunk), "error: test:1: "s + message);
  }
}

}  // namespace
