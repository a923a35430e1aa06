// Tests of the "protobuf.c" module against bytes that protoc encoded from testdata/*.txtpb.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "luamods/internal/ProtoTestState.h"

namespace engine::lua::proto {
namespace {

using ::testing::HasSubstr;

// The three names are globals on purpose: each Run call is a separate chunk, so a local would be
// gone before the test's own script starts. SCHEMA is used here without being defined, so it must
// already exist in the Lua state. expand passes itself to _decode as the callback, which makes
// nested messages decode recursively to any depth. Its assert carries the type name, so a failure
// deep inside still tells which message it was.
const char* kPrelude = R"(
  c = require "protobuf.c"
  env = c._env_new()
  c._env_register(env, SCHEMA)
  -- what protobuf.lua does for a message value: decode it the same way, on demand
  function expand(typename, bytes)
    local t = {}
    assert(c._decode(env, expand, t, typename, bytes), typename)
    return t
  end
)";

// gtest builds a new fixture object for each test, so each one starts with a new Lua state and
// environment. A test may therefore delete objects, register schemas or overwrite globals without
// affecting the next. Within one test, all Run calls share the state.
class ProtobufCTest : public ::testing::Test {
 protected:
  // An empty string means the script ran without error. A fatal failure in SetUp makes gtest skip
  // the test body, so a broken prelude is reported once here and not as a nil c in later scripts.
  void SetUp() override { ASSERT_EQ(lua.Run(kPrelude), ""); }
  std::string Run(const std::string& code) { return lua.Run(code); }
  std::string ErrorOf(const std::string& code) { return lua.ErrorOf(code); }

  ProtoTestState lua;
};

// Lua 5.1 registration under a dotted name creates nested global tables, so the module must be
// reachable both as package.loaded["protobuf.c"] and as field c of the global protobuf, and both
// must be the same table.
TEST_F(ProtobufCTest, RegistersAsALua51Module) {
  EXPECT_EQ(Run(R"(
    assert(package.loaded["protobuf.c"] == c and protobuf.c == c)
    assert(type(c._decode) == "function" and type(c._gc(env)) == "table")
  )"), "");
}

// The wrapper branches on these numbers, so they are a contract. A repeated field adds 128 to its
// element's code: nums is 128 + 1 = 129, kinds 128 + 4 = 132. The map counts gives 134, like
// items, because a map is a repeated entry message. An unknown field gives 0.
TEST_F(ProtobufCTest, EnvTypeGivesTheWrapperTypeCodes) {
  // The second result, fetched with select, names the message or enum type, and a leading dot on
  // the queried type is accepted. Without a field argument the function answers true or false for
  // the type itself.
  EXPECT_EQ(Run(R"(
    local codes = {i32 = 1, i64 = 10, u32 = 11, u64 = 11, s32 = 1, s64 = 10, f32 = 8, f64 = 7,
                   sf32 = 8, sf64 = 7, fl = 2, db = 2, ok = 3, text = 5, raw = 9, kind = 4,
                   item = 6, nums = 129, items = 134, counts = 134, kinds = 132, nope = 0}
    for field, want in pairs(codes) do eq(c._env_type(env, "ferrule.test.Sample", field), want, field) end
    eq(select(2, c._env_type(env, "ferrule.test.Sample", "items")), "ferrule.test.Item")
    eq(select(2, c._env_type(env, ".ferrule.test.Sample", "kind")), "ferrule.test.Sample.Kind")
    eq(c._env_type(env, "ferrule.test.Sample"), true); eq(c._env_type(env, "ferrule.test.Nope"), false)
    eq(c._env_enum_id(env, "ferrule.test.Color", "BLUE"), 3)
    eq(c._env_enum_id(env, "ferrule.test.Color", "PINK"), nil)
  )"), "");
}

// Comparing whole encodings also pins down field order and the wire form of each value, which a
// round trip through this module alone could not show.
TEST_F(ProtobufCTest, WritingFieldByFieldMatchesProtocBytes) {
  // The "#" form passes a 64-bit value as decimal text, since a Lua double can't hold
  // 18446744073709551615 exactly. Each _wmessage_message call on a repeated field appends a new
  // element, so the second one on items starts the element labelled "y". Map entries are written
  // as messages with key and value, and enums go in by name or by number. The writer is deleted
  // last, after both readers have used its pointer.
  EXPECT_EQ(Run(R"(
    local w = c._wmessage_new(env, "ferrule.test.Sample")
    c._wmessage_int(w, "i32", 150)
    c._wmessage_int(w, "i64", -1)
    c._wmessage_int64(w, "u64", "#18446744073709551615")
    c._wmessage_string(w, "text", "abc")
    c._wmessage_string(w, "kind", "KIND_HERO")
    c._wmessage_int(c._wmessage_message(w, "item"), "id", 3)
    for _, n in ipairs{3, 270, 86942} do c._wmessage_int(w, "nums", n) end
    local it = c._wmessage_message(w, "items")
    c._wmessage_int(it, "id", 1); c._wmessage_string(it, "label", "x")
    c._wmessage_string(c._wmessage_message(w, "items"), "label", "y")
    local entry = c._wmessage_message(w, "counts")
    c._wmessage_string(entry, "key", "k"); c._wmessage_int(entry, "value", 1)
    c._wmessage_string(w, "kinds", "KIND_CITY"); c._wmessage_int(w, "kinds", 0)
    c._wmessage_int(w, "number", 77)
    eq(hex(c._wmessage_buffer_string(w)), hex(SIMPLE), "bytes")

    -- the pointer form reads back through both readers
    local p, n = c._wmessage_buffer(w)
    eq(type(p), "userdata"); eq(n, #SIMPLE)
    eq(c._rmessage_int(c._rmessage_new(env, "ferrule.test.Sample", p, n), "number", 0), 77)
    local t = {}
    assert(c._decode(env, expand, t, "ferrule.test.Sample", p, n))
    eq(t.items[2].label, "y")
    c._wmessage_delete(w)
  )"), "");
}

// Indexes of the _rmessage functions count from 0: nums has three elements, index 2 reads 300 and
// index 3 gives nil. The tables filled by _decode count from 1 instead.
TEST_F(ProtobufCTest, ReadingFieldsAndDefaults) {
  // The raw C++ literal leaves the backslashes alone, so Lua itself turns "\0\1\255" into three
  // bytes, which also checks that an embedded zero doesn't end the string. Booleans read as 1
  // through _rmessage_int, and an enum reads as a name or a number depending on the function. For
  // a singular field, size is 1 when set and 0 when unset. An unset message still yields a reader,
  // whose fields give their defaults.
  EXPECT_EQ(Run(R"(
    local r = c._rmessage_new(env, "ferrule.test.Sample", FULL)
    eq(c._rmessage_int(r, "i32", 0), -42); eq(c._rmessage_int(r, "i64", 0), -9000000000)
    eq(c._rmessage_real(r, "db", 0), 2.25); eq(c._rmessage_int(r, "ok", 0), 1)
    eq(c._rmessage_string(r, "kind", 0), "KIND_CITY"); eq(c._rmessage_int(r, "kind", 0), 2)
    eq(c._rmessage_string(r, "raw", 0), "\0\1\255")
    eq(c._rmessage_size(r, "nums"), 3); eq(c._rmessage_int(r, "nums", 2), 300)
    eq(c._rmessage_int(r, "nums", 3), nil, "past the end")
    eq(c._rmessage_string(c._rmessage_message(r, "item", 0), "label", 0), "sword")
    eq(c._rmessage_string(c._rmessage_message(r, "items", 1), "label", 0), "", "unset string")
    eq(c._rmessage_size(r, "counts"), 2)
    local entry = c._rmessage_message(r, "counts", 0)
    eq(c._rmessage_string(entry, "key", 0), "gold"); eq(c._rmessage_int(entry, "value", 0), 10)
    eq(c._rmessage_size(r, "i32"), 1); eq(c._rmessage_size(r, "number"), 0)

    -- unset proto2 fields read as their explicit defaults, as protobuf.lua's default tables need
    local l = c._rmessage_new(env, "ferrule.test.Legacy", LEGACY)
    eq(c._rmessage_string(l, "name", 0), "anon"); eq(c._rmessage_string(l, "color", 0), "GREEN")
    eq(c._rmessage_int(l, "color", 0), 2); eq(c._rmessage_real(l, "ratio", 0), 0.5)
    eq(c._rmessage_int(l, "flag", 0), 1); eq(c._rmessage_int(l, "big", 0), -7); eq(c._rmessage_int(l, "plain", 0), 0)
    local empty = c._rmessage_new(env, "ferrule.test.Sample", "")
    eq(c._rmessage_int(c._rmessage_message(empty, "item", 0), "id", 0), 0, "unset message")
  )"), "");
}

// Here cb records only the message types directly inside Sample, because it hands their bytes to
// expand, which uses itself as the callback for deeper levels.
TEST_F(ProtobufCTest, DecodeWithACallbackPerMessageValue) {
  // 4000000000 exceeds the signed 32-bit maximum, so it would come out negative if u32 were read
  // as signed. Maps arrive as arrays of entries with key and value, not as Lua tables keyed by the
  // map key. In the last check, a missing i64 makes the expression false, which fails the
  // comparison with u64; 9007199254740992 is 2^53, the end of the range where doubles hold every
  // integer.
  EXPECT_EQ(Run(R"(
    local types = {}
    local function cb(typename, bytes) types[typename] = true; return expand(typename, bytes) end
    local t = {}
    eq(c._decode(env, cb, t, "ferrule.test.Sample", FULL), true)
    eq(t.i32, -42); eq(t.u32, 4000000000); eq(t.ok, true); eq(t.kind, "KIND_CITY"); eq(t.fl, 1.5)
    eq(t.text, "h\195\169llo"); eq(t.item.label, "sword"); eq(t.items[2].id, 2); eq(#t.nums, 3)
    eq(t.kinds[2], "KIND_CITY"); eq(t.name, "chosen"); eq(t.legacy.packed[2], 7)
    eq(#t.counts, 2, "map entries"); eq(t.counts[2].key, "wood"); eq(t.by_id[1].value.label, "five")
    assert(types["ferrule.test.Item"] and types["ferrule.test.Sample.CountsEntry"])
    eq(t.i64 ~= nil and t.u64, 9007199254740992, "int64 as the nearest double")
  )"), "");
}

// Failures caused by data or unknown names come back as results, while misuse raises a Lua error.
// Registration is the exception here: it raises and also sets the last error.
TEST_F(ProtobufCTest, FailuresReturnFalseOrNilWithTheLastError) {
  // Each error text is read right after the call that set it, since reading clears it.
  // C_pattern_new returns no values on failure, which the surrounding argument list turns into
  // nil. In "\255\255" both bytes have the continuation bit set, so the first tag never ends.
  // "\10\3abc" announces a 3-byte file entry, but "a" (0x61) is a tag for an 8-byte value and only
  // two bytes follow.
  EXPECT_EQ(Run(R"(
    eq(c._decode(env, expand, {}, "ferrule.test.Sample", FULL:sub(1, 50)), false)
    eq(c._last_error(env), "decode context error")
    eq(c._decode(env, expand, {}, "ferrule.test.Nope", ""), false)
    eq(c._last_error(env), "Proto not found")
    eq(c._rmessage_new(env, "ferrule.test.Sample", "\255\255"), nil)
    eq(c._pattern_new(env, "ferrule.test.Nope", "@i32 %d"), nil); eq(c._last_error(env), "Proto not found")
    eq(c._pattern_new(env, "ferrule.test.Sample", "@nope %d"), nil); eq(c._last_error(env), "Invalid field nope")
    eq(c._wmessage_new(env, "ferrule.test.Nope"), nil)
    -- a failed register keeps what was registered
    assert(not pcall(c._env_register, env, "\10\3abc"))
    assert(c._last_error(env) ~= "")
    eq(c._env_type(env, "ferrule.test.Sample"), true)
  )"), "");
}

TEST_F(ProtobufCTest, BadCallsRaiseClearErrors) {
  // One script and a part of the error message it must raise.
  struct Case {
    const char* code;
    const char* error;
  };
  // The cases share one Lua state, so a script that deletes an object creates its own first. The
  // doubled backslashes in '\\10\\3abc' let the escapes reach Lua, which then produces the bytes.
  const Case cases[] = {
      {"c._wmessage_string(W(), 'i32', 'abc')",
       "field 'i32': integer expected, got string 'abc'"},
      {"c._wmessage_int(W(), 'nope', 1)",
       "no field 'nope' in type 'ferrule.test.Sample'"},
      {"c._wmessage_int(W(), 'item', 1)", "field 'item': message field"},
      {"c._wmessage_string(W(), 'kind', 'NOPE')", "Write string error : NOPE"},
      {"c._wmessage_message(W(), 'i32')", "field 'i32' is not a message"},
      {"local w = W(); c._wmessage_delete(w); c._wmessage_int(w, 'i32', 1)",
       "message writer already deleted"},
      {"local r = R(); c._rmessage_delete(r); c._rmessage_size(r, 'i32')",
       "message reader already deleted"},
      {"c._rmessage_string(R(), 'i32', 0)", "field 'i32' is not a string"},
      {"c._rmessage_int(R(), 'text', 0)", "field 'text' is not a number"},
      {"c._decode(env, function() error('boom') end, {}, 'ferrule.test.Sample', FULL)", "boom"},
      {"c._env_register(env, '\\10\\3abc')", "register fail: "},
      {"c._rmessage_size({}, 'i32')", "bad argument #1"},
      {"local e = c._env_new(); c._env_delete(e); c._env_type(e, 'x')", "environment already deleted"},
  };
  // W and R are global functions, not shared objects, so each case gets a fresh writer or reader
  // and a deleted one can't spoil the cases after it. If this setup fails, the loop would only
  // report calls to nil, hence the ASSERT.
  ASSERT_EQ(Run("function W() return c._wmessage_new(env, 'ferrule.test.Sample') end\n"
                "function R() return c._rmessage_new(env, 'ferrule.test.Sample', FULL) end"),
            "");
  // A substring match is needed because Lua puts the chunk position before messages such as
  // "boom". The script is streamed so that a failure shows which case it was.
  for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.error)) << c.code;
  EXPECT_EQ(Run(R"(
    local w = c._wmessage_new(env, "ferrule.test.Sample")
    c._wmessage_int(w, "ok", 1)              -- protobuf.lua writes booleans as 1 and 0
    eq(c._rmessage_int(c._rmessage_new(env, "ferrule.test.Sample", c._wmessage_buffer_string(w)), "ok", 0), 1)
  )"), "");
}

// Children keep the message they belong to, and every object its schema, whatever the
// order in which scripts drop or delete them.
TEST_F(ProtobufCTest, ChildrenOutliveTheirParentsAndTheEnvironment) {
  // Deletion and collection are both exercised: the parents are deleted explicitly, then the last
  // script references to them and to the environment are dropped. Lua 5.1 runs a userdata's
  // finalizer in one cycle and frees its memory in a later one, hence two collections. The child
  // must still accept a write: "0805" is the tag of field 1 as a varint, then the value 5.
  EXPECT_EQ(Run(R"(
    local e2 = c._env_new()
    c._env_register(e2, SCHEMA)
    local w = c._wmessage_new(e2, "ferrule.test.Sample")
    local child = c._wmessage_message(w, "item")
    local r = c._rmessage_new(e2, "ferrule.test.Sample", FULL)
    local item = c._rmessage_message(r, "item", 0)
    c._wmessage_delete(w); c._rmessage_delete(r)
    w, r, e2 = nil, nil, nil
    collectgarbage(); collectgarbage()
    c._wmessage_int(child, "id", 5)
    eq(hex(c._wmessage_buffer_string(child)), "0805")
    eq(c._rmessage_string(item, "label", 0), "sword")
  )"), "");
}

// Only survival is tested. Whether a given input decodes or fails is left open, so errors are
// swallowed by pcall and a nil reader is skipped.
TEST_F(ProtobufCTest, DamagedBytesNeverCrash) {
  // The first loop cuts FULL at each length from 0 to one byte short of the whole. The second
  // replaces one byte per round and keeps the length, which can corrupt tags and length prefixes
  // in the middle. The fixed start 777 makes runs repeatable: the first round gives seed
  // 585382158, whose remainder by 256 puts byte 14 at the chosen position.
  EXPECT_EQ(Run(R"(
    for n = 0, #FULL - 1 do
      local piece = FULL:sub(1, n)
      local r = c._rmessage_new(env, "ferrule.test.Sample", piece)
      if r then c._rmessage_size(r, "items") end
      pcall(c._decode, env, expand, {}, "ferrule.test.Sample", piece)
    end
    local seed = 777
    for round = 1, 300 do
      seed = (seed * 1103515245 + 12345) % 2147483648
      local at = seed % #FULL + 1
      local damaged = FULL:sub(1, at - 1) .. string.char(seed % 256) .. FULL:sub(at + 1)
      pcall(c._decode, env, expand, {}, "ferrule.test.Sample", damaged)
    end
  )"), "");
}

// The calls the "protobuf" Lua wrapper makes over this module, written out here: its
// encode walks a table with _env_type and the _wmessage functions, its decode hands
// _decode a callback per message value, and pack and unpack go through patterns.
const char* kWrapper = R"(
  local c = require "protobuf.c"
  local P = c._env_new()
  local M = {}
  function M.register(buffer) c._env_register(P, buffer) end
  function M.check(typename, field)
    if field == nil then return c._env_type(P, typename) end
    return c._env_type(P, typename, field) ~= 0
  end
  function M.lasterror() return c._last_error(P) end
  local writers = {
    [1] = c._wmessage_integer, [2] = c._wmessage_real,
    [3] = function(m, k, v) c._wmessage_integer(m, k, v and 1 or 0) end,
    [4] = function(m, k, v)
      if type(v) == "string" then c._wmessage_string(m, k, v) else c._wmessage_integer(m, k, v) end
    end,
    [5] = c._wmessage_string, [7] = c._wmessage_int64, [8] = c._wmessage_integer,
    [9] = c._wmessage_string, [10] = c._wmessage_int64, [11] = c._wmessage_int64,
  }
  local function encode_message(m, typename, t)
    for k, v in pairs(t) do
      local code, sub = c._env_type(P, typename, k)
      local put = writers[code % 128]
      if code % 128 == 6 then put = function(w, key, e) encode_message(c._wmessage_message(w, key), sub, e) end end
      if code >= 128 then for _, e in ipairs(v) do put(m, k, e) end else put(m, k, v) end
    end
  end
  function M.encode(typename, t, func, ...)
    local w = assert(c._wmessage_new(P, typename), typename)
    encode_message(w, typename, t)
    if func then
      local p, n = c._wmessage_buffer(w)
      local ret = func(p, n, ...)
      c._wmessage_delete(w)
      return ret
    end
    local s = c._wmessage_buffer_string(w)
    c._wmessage_delete(w)
    return s
  end
  local function decode_cb(typename, bytes) return M.decode(typename, bytes) end
  function M.decode(typename, buffer, length)
    local ret = {}
    if c._decode(P, decode_cb, ret, typename, buffer, length) then return ret end
    return false, c._last_error(P)
  end
  local letters = {"i", "r", "b", "i", "s", "m", "d", "i", "s", "d", "d"}
  local patterns = {}
  local function pattern(spec)
    if patterns[spec] then return patterns[spec] end
    local words = spec:gmatch("[^ ]+")
    local message = words()
    local cpat, format = {}, {}
    for field in words do
      local code = c._env_type(P, message, field)
      local l = letters[code % 128]
      cpat[#cpat + 1] = field .. " %" .. l
      format[#format + 1] = code >= 128 and l:upper() or l
    end
    local cobj = c._pattern_new(P, message, "@" .. table.concat(cpat, " "))
    if cobj == nil then return end
    c._add_pattern(P, cobj)
    local p = {CObj = cobj, format = table.concat(format)}
    p.size = c._pattern_size(p.format)
    patterns[spec] = p
    return p
  end
  function M.pack(spec, ...)
    local p = pattern(spec)
    return c._pattern_pack(p.CObj, p.format, p.size, ...)
  end
  function M.unpack(spec, buffer, length)
    local p = pattern(spec)
    return c._pattern_unpack(p.CObj, p.format, p.size, buffer, length)
  end
  protobuf = M
  protobuf.register(ADDRESSBOOK)
)";

// The wrapper script keeps c local and replaces the global protobuf with its own table, so these
// tests reach the module only through wrapper calls. Its environment and its cache of patterns,
// keyed by the spec string, live in that chunk's locals and start empty for each test.
class ProtobufWrapperTest : public ::testing::Test {
 protected:
  // The script ends by registering ADDRESSBOOK, so the tutorial types are ready when a test
  // starts, and a failed registration stops the test here.
  void SetUp() override { ASSERT_EQ(lua.Run(kWrapper), ""); }
  std::string Run(const std::string& code) { return lua.Run(code); }

  ProtoTestState lua;
};

// The wrapper derives the format letters from the type codes: for "name id phone" it gets "siM",
// the capital because phone is repeated and its code is 128 or more. An enum maps to "i", so it
// travels as a number both ways.
TEST_F(ProtobufWrapperTest, PackAndUnpackThroughPatterns) {
  // Each unpacked message is a {bytes, length} pair, so unpack(phones[1]) supplies both trailing
  // arguments of the next call. Packing type 1 gives just "0a0131", that is tag, length 1 and the
  // character "1", because ClearIfDefault drops a value equal to the default HOME. Unpacking bytes
  // without type gives 1 again. Bytes that don't parse yield no values at all, seen here as nil.
  EXPECT_EQ(Run(R"(
    local phone = protobuf.pack("tutorial.Person.PhoneNumber number type", "87654321", 2)
    local person = protobuf.pack("tutorial.Person name id phone", "Alice", 123, {phone})
    local name, id, phones = protobuf.unpack("tutorial.Person name id phone", person)
    eq(name, "Alice"); eq(id, 123); eq(#phones, 1)
    local number, kind = protobuf.unpack("tutorial.Person.PhoneNumber number type", unpack(phones[1]))
    eq(number, "87654321"); eq(kind, 2)
    -- an unset field unpacks as its default, a field at its default is not packed
    eq(select(2, protobuf.unpack("tutorial.Person.PhoneNumber number type", protobuf.pack(
      "tutorial.Person.PhoneNumber number", "1"))), 1, "HOME")
    eq(hex(protobuf.pack("tutorial.Person.PhoneNumber number type", "1", 1)), "0a0131")
    eq(protobuf.unpack("tutorial.Person name", "\255\255"), nil, "bad bytes")
  )"), "");
}

// A default may be dropped only for optional fields. ClearIfDefault returns early for required
// ones, so id = 0 has to survive the round trip; without that exception the encoded Person would
// lack a required field.
TEST_F(ProtobufWrapperTest, EncodeLeavesOutDefaultsAsThePublishedModule) {
  // WORK differs from the default, so "1002" follows the number: the tag of field 2 as a varint,
  // then 2. Counting keys as well as using rawget shows that decode adds nothing for absent
  // fields. In the callback form the function receives a pointer and a size: name "x" takes 3
  // bytes and id 1 takes 2, hence "userdata5".
  EXPECT_EQ(Run(R"(
    local bytes = protobuf.encode("tutorial.Person.PhoneNumber", {number = "1", type = "HOME"})
    eq(hex(bytes), "0a0131", "the default type is left out")
    local t = protobuf.decode("tutorial.Person.PhoneNumber", bytes)
    eq(rawget(t, "type"), nil, "absent after decode")
    local keys = 0
    for _ in pairs(t) do keys = keys + 1 end
    eq(keys, 1)
    eq(hex(protobuf.encode("tutorial.Person.PhoneNumber", {number = "1", type = "WORK"})), "0a01311002")
    local p = protobuf.decode("tutorial.Person", protobuf.encode("tutorial.Person",
      {name = "Alice", id = 0, phone = {{number = "2"}}, test = {1, 2}}))
    eq(p.id, 0, "required fields are written at their default"); eq(p.phone[1].number, "2"); eq(p.test[2], 2)
    eq(protobuf.encode("tutorial.Person", {name = "x", id = 1}, function(ptr, n) return type(ptr) .. n end),
       "userdata5")
  )"), "");
}

// Decoding problems are returned as false plus a message, but a bad enum name during encode is
// raised, so the script needs pcall there.
TEST_F(ProtobufWrapperTest, ChecksErrorsAndDescriptorTypes) {
  // M.decode already reads the last error for its second result, which is why lasterror is empty
  // afterwards. The five bytes "\10\1\49\16\2" are passed with length 3, which covers only the
  // number; getting WORK shows that the length counts for pointers and not for strings.
  // ADDRESSBOOK is itself an encoded FileDescriptorSet, so it serves as test data for the
  // descriptor types too.
  EXPECT_EQ(Run(R"(
    eq(protobuf.check("tutorial.Person"), true)
    eq(protobuf.check("tutorial.Person.PhoneType"), false, "an enum is no message")
    eq(protobuf.check("tutorial.Person", "email"), true); eq(protobuf.check("tutorial.Person", "nope"), false)
    local ok, err = protobuf.decode("tutorial.Nope", "")
    eq(ok, false); eq(err, "Proto not found"); eq(protobuf.lasterror(), "", "read once")
    ok, err = protobuf.decode("tutorial.Person", "\255\255\255")
    eq(ok, false); eq(err, "decode context error")
    local ok2, werr = pcall(protobuf.encode, "tutorial.Person.PhoneNumber", {number = "1", type = "NOPE"})
    assert(not ok2 and werr:find("Write string error : NOPE", 1, true), werr)
    -- a string is decoded whole whatever length follows it
    eq(protobuf.decode("tutorial.Person.PhoneNumber", "\10\1\49\16\2", 3).type, "WORK")
    -- descriptor messages need no registration
    local set = protobuf.decode("google.protobuf.FileDescriptorSet", ADDRESSBOOK)
    eq(set.file[1].name, "pbc_addressbook.proto"); eq(set.file[1].message_type[1].name, "Person")
  )"), "");
}

}  // namespace
}  // namespace engine::lua::proto
