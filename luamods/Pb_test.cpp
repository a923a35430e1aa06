// Tests of the "pb" module against bytes that protoc encoded from testdata/*.txtpb.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "luamods/internal/ProtoTestState.h"

namespace engine::lua::proto {
namespace {

using ::testing::HasSubstr;

// The schema loaded (eq and hex come with the test state).
const char* kPrelude = R"(
  assert(pb.load(SCHEMA))
)";

class PbTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lua.Run(kPrelude), ""); }
  std::string Run(const std::string& code) { return lua.Run(code); }
  std::string ErrorOf(const std::string& code) { return lua.ErrorOf(code); }

  ProtoTestState lua;
};

TEST_F(PbTest, RegistersAsALua51Module) {
  EXPECT_EQ(Run(R"(
    assert(package.loaded.pb == pb and type(pb.encode) == "function")
    eq(require("pb"), pb, "require")
  )"), "");
  EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST_F(PbTest, LoadReportsPositionsAndKeepsTheSchemaOnFailure) {
  EXPECT_EQ(Run(R"(
    local ok, pos = pb.load(SCHEMA)            -- the same files again
    eq(ok, true, "reload"); eq(pos, #SCHEMA + 1, "pos")
    local ok2, pos2, msg = pb.load(SCHEMA:sub(1, 40))  -- cut inside the first file entry
    eq(ok2, false, "truncated set"); eq(pos2, 1, "pos of the broken entry"); eq(type(msg), "string")
    eq(pb.load("\10\3abc"), false, "not a FileDescriptorProto")
    assert(pb.type("ferrule.test.Sample"), "schema lost")
  )"), "");
}

TEST_F(PbTest, ImportsMayArriveInALaterLoad) {
  EXPECT_EQ(Run(R"(
    pb.clear()
    local ok, _, msg = pb.load(SCHEMA_ALONE)   -- pb_sample.proto without pb_legacy.proto
    eq(ok, false); assert(msg:find("which is not loaded", 1, true), msg)
    eq(pb.type("ferrule.test.Sample"), nil, "nothing half-loaded")
    assert(pb.load(SCHEMA_V2))
    assert(pb.load(SCHEMA_ALONE))
    eq(pb.decode("ferrule.test.Sample", FULL).legacy.id, 9)
  )"), "");
}

TEST_F(PbTest, LoadfileReadsAFileAndReportsAMissingOne) {
  EXPECT_EQ(Run(R"(
    pb.clear()
    eq(pb.loadfile(FIXTURES .. "/schema.pb"), true, "loadfile")
    assert(pb.type(".ferrule.test.Item"))
    local ok, msg = pb.loadfile(FIXTURES .. "/missing.pb")
    eq(ok, nil); assert(msg:find("missing.pb", 1, true), msg)
  )"), "");
}

TEST_F(PbTest, DecodesEveryFieldKindFromProtocBytes) {
  EXPECT_EQ(Run(R"(
    local t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.i32, -42, "i32"); eq(t.i64, -9000000000, "i64"); eq(t.u32, 4000000000, "u32")
    eq(t.s32, -17, "s32"); eq(t.s64, -123456789012, "s64"); eq(t.f32, 3000000000, "f32")
    eq(t.f64, 12345678901234, "f64"); eq(t.sf32, -5, "sf32"); eq(t.sf64, -6, "sf64")
    eq(t.fl, 1.5, "fl"); eq(t.db, 2.25, "db"); eq(t.ok, true, "ok")
    eq(t.text, "h\195\169llo", "text"); eq(t.raw, "\0\1\255", "raw")
    eq(t.kind, "KIND_CITY", "kind")
    eq(t.item.id, 7, "item.id"); eq(t.item.label, "sword", "item.label")
    eq(#t.nums, 3, "#nums"); eq(t.nums[3], 300, "nums[3]")
    eq(#t.items, 2, "#items"); eq(t.items[2].id, 2, "items[2].id"); eq(t.items[2].label, "", "items[2].label")
    eq(t.counts.gold, 10, "counts.gold"); eq(t.counts.wood, 3, "counts.wood")
    eq(t.by_id[5].label, "five", "by_id[5]")
    eq(t.kinds[1], "KIND_HERO", "kinds[1]"); eq(t.kinds[2], "KIND_CITY", "kinds[2]")
    eq(t.legacy.id, 9, "legacy.id"); eq(t.legacy.unpacked[2], 5, "unpacked"); eq(t.legacy.packed[1], 6, "packed")
    eq(t.name, "chosen", "oneof name"); eq(t.number, nil, "other oneof member")
  )"), "");
}

TEST_F(PbTest, EncodeMatchesProtocBytes) {
  EXPECT_EQ(Run(R"(
    local s = pb.encode(".ferrule.test.Sample", {
      i32 = 150, i64 = "#-1", u64 = "#18446744073709551615", text = "abc", kind = 1,
      item = {id = 3}, nums = {3, 270, 86942}, items = {{id = 1, label = "x"}, {label = "y"}},
      counts = {k = 1}, kinds = {"KIND_CITY", "KIND_NONE"}, number = 77,
      not_a_field = "ignored",
    })
    eq(hex(s), hex(SIMPLE), "bytes")
  )"), "");
}

TEST_F(PbTest, RoundTripIsByteExactWithExactInt64) {
  EXPECT_EQ(Run(R"(
    pb.option("int64_as_string")
    local t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.u64, "#9007199254740993", "u64 beyond 2^53 kept exact")
    eq(t.i32, -42, "small values stay numbers")
    eq(hex(pb.encode("ferrule.test.Sample", t)), hex(FULL), "round trip")
    pb.option("int64_as_hexstring")
    eq(pb.decode("ferrule.test.Sample", FULL).i64, "#-0x218711a00", "hex")
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {i64 = "#-0x218711a00"})).i64,
       "#-0x218711a00", "hex read back")
    pb.option("int64_as_number")
    eq(pb.decode("ferrule.test.Sample", FULL).u64, 9007199254740992, "nearest double")
  )"), "");
}

TEST_F(PbTest, PackedAndUnpackedRepeatedFieldsBothParse) {
  EXPECT_EQ(Run(R"(
    local a = pb.decode("ferrule.test.Sample", UNPACKED).nums        -- unpacked bytes, packed field
    eq(#a, 3); eq(a[1], 1); eq(a[3], 300)
    local b = pb.decode("ferrule.test.UnpackedNums", SIMPLE).nums    -- packed bytes, unpacked field
    eq(#b, 3); eq(b[2], 270); eq(b[3], 86942)
    eq(hex(pb.encode("ferrule.test.UnpackedNums", {nums = {1, 2, 300}})), hex(UNPACKED), "unpacked encode")
  )"), "");
}

TEST_F(PbTest, DefaultsFollowTheDecodeOption) {
  EXPECT_EQ(Run(R"(
    -- auto: proto2 messages get none, proto3 ones their zero values
    local l = pb.decode("ferrule.test.Legacy", LEGACY)
    eq(l.id, 1); eq(l.name, nil, "proto2 auto")
    local i = pb.decode("ferrule.test.Item", "")
    eq(i.id, 0, "proto3 auto"); eq(i.label, "", "proto3 auto")
    local s = pb.decode("ferrule.test.Sample", "")
    eq(s.kind, "KIND_NONE", "enum zero value"); eq(s.name, nil, "oneof member"); eq(s.nums, nil, "repeated")
    eq(s.item, nil, "message")

    pb.option("use_default_values")
    l = pb.decode("ferrule.test.Legacy", LEGACY)
    eq(l.name, "anon"); eq(l.color, "GREEN"); eq(l.ratio, 0.5); eq(l.flag, true); eq(l.big, -7)
    eq(l.plain, nil, "proto2 field without explicit default")
    local d = pb.defaults("ferrule.test.Legacy")
    eq(d.name, "anon"); eq(d.id, nil)

    pb.option("enum_as_value")
    eq(pb.decode("ferrule.test.Legacy", LEGACY).color, 2, "defaults rebuilt for the enum option")
    pb.option("enum_as_name")

    pb.option("no_default_values")
    eq(next(pb.decode("ferrule.test.Item", "")), nil, "no defaults")

    pb.option("use_default_metatable")
    i = pb.decode("ferrule.test.Item", "")
    eq(rawget(i, "id"), nil, "not copied"); eq(i.id, 0, "through the metatable")

    pb.option("use_default_values")
    pb.defaults("ferrule.test.Item", {label = "custom"})
    eq(pb.decode("ferrule.test.Item", "").label, "custom", "script's default table")
    pb.defaults("ferrule.test.Item", nil)
    eq(pb.decode("ferrule.test.Item", "").label, "", "back to built defaults")
  )"), "");
}

TEST_F(PbTest, DecodeIntoAGivenTableAndEnumsEitherWay) {
  EXPECT_EQ(Run(R"(
    local mine = {keep = true}
    local t = pb.decode("ferrule.test.Item", pb.encode("ferrule.test.Item", {id = 4}), mine)
    assert(t == mine and mine.keep and mine.id == 4)
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {kind = "KIND_HERO"})).kind, "KIND_HERO")
    pb.option("enum_as_value")
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {kind = "KIND_CITY"})).kind, 2)
    pb.option("enum_as_name")
    -- Lua strings are bytes: text that is not UTF-8 passes both ways
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {text = "\255\0x"})).text, "\255\0x")
    -- an open enum keeps numbers it does not name
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {kind = 9})).kind, 9)
  )"), "");
}

TEST_F(PbTest, WrongValuesRaiseErrorsNamingTheField) {
  struct Case {
    const char* code;
    const char* error;
  };
  const Case cases[] = {
      {"pb.encode('ferrule.test.Sample', {i32 = 'abc'})", "field 'i32': integer expected, got string 'abc'"},
      {"pb.encode('ferrule.test.Sample', {item = 5})", "field 'item': table expected, got number"},
      {"pb.encode('ferrule.test.Sample', {items = {{id = 1}, {id = {}}}})",
       "field 'items[2].id': integer expected, got table"},
      {"pb.encode('ferrule.test.Sample', {ok = 1})", "field 'ok': boolean expected, got number"},
      {"pb.encode('ferrule.test.Sample', {i32 = 2^40})", "field 'i32': number out of range"},
      {"pb.encode('ferrule.test.Sample', {u64 = 2^64})", "field 'u64': number out of range"},
      {"pb.encode('ferrule.test.Sample', {i64 = 0/0})", "field 'i64': integer expected, got a non-finite"},
      {"pb.encode('ferrule.test.Sample', {i64 = '#12x'})", "field 'i64': integer expected, got string"},
      {"pb.encode('ferrule.test.Sample', {kind = 'NOPE'})",
       "field 'kind': unknown value 'NOPE' for enum '.ferrule.test.Sample.Kind'"},
      {"pb.encode('ferrule.test.Sample', {counts = {gold = 'x'}})", "field 'counts': integer expected"},
      {"pb.encode('ferrule.test.Sample', {by_id = {[1] = 3}})", "field 'by_id': table expected, got number"},
      {"pb.encode('ferrule.test.Sample', {fl = true})", "field 'fl': number expected, got boolean"},
      {"pb.encode('ferrule.test.Sample', {text = {}})", "field 'text': string expected, got table"},
      {"local n = {}; n.next = n; pb.encode('ferrule.test.Node', n)", "nested too deep"},
      {"pb.encode('ferrule.test.Nope', {})", "type 'ferrule.test.Nope' does not exist"},
      {"pb.encode('ferrule.test.Sample', 3)", "table expected"},
      {"pb.decode('ferrule.test.Sample', FULL:sub(1, 50))", "invalid bytes for type '.ferrule.test.Sample'"},
      {"pb.decode('ferrule.test.Sample', '\\255\\255\\255')", "truncated or corrupt"},
      {"pb.option('decode_default_array')", "unsupported option 'decode_default_array'"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.error)) << c.code;
  }
}

// Every prefix and many corrupted copies of a real message either decode or raise.
TEST_F(PbTest, DamagedBytesNeverCrash) {
  EXPECT_EQ(Run(R"(
    local failures = 0
    for n = 0, #FULL - 1 do
      if not pcall(pb.decode, "ferrule.test.Sample", FULL:sub(1, n)) then failures = failures + 1 end
    end
    assert(failures > 0, "some prefixes must fail")
    local seed = 12345
    for round = 1, 500 do
      seed = (seed * 1103515245 + 12345) % 2147483648
      local at = seed % #FULL + 1
      local damaged = FULL:sub(1, at - 1) .. string.char(seed % 256) .. FULL:sub(at + 1)
      local ok, t = pcall(pb.decode, "ferrule.test.Sample", damaged)
      if ok then pb.encode("ferrule.test.Sample", t) end
    end
  )"), "");
}

TEST_F(PbTest, HooksSeeEachDecodedValueOfTheirType) {
  EXPECT_EQ(Run(R"(
    pb.hook("ferrule.test.Item", function(t) t.seen = true end)
    eq(pb.decode("ferrule.test.Sample", FULL).item.seen, nil, "hooks are off by default")
    pb.option("enable_hooks")
    local t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.item.seen, true, "item"); eq(t.items[2].seen, true, "items"); eq(t.by_id[5].seen, true, "map value")
    pb.hook(".ferrule.test.Sample.Kind", function(v) return {name = v} end)
    t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.kind.name, "KIND_CITY", "enum hook result replaces the value"); eq(t.kinds[1].name, "KIND_HERO")
    eq(type(pb.hook("ferrule.test.Item", nil)), "function", "old hook")
    eq(pb.hook("ferrule.test.Item"), nil, "removed")

    pb.hook("ferrule.test.Item", function() error("hook failed") end)
    local ok, err = pcall(pb.decode, "ferrule.test.Sample", FULL)
    assert(not ok and err:find("hook failed", 1, true), err)

    -- a hook that clears the schema does not pull it from under the running decode
    pb.hook("ferrule.test.Item", nil)
    pb.hook("ferrule.test.Sample.Kind", function(v) pb.clear() return v end)
    t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.items[2].id, 2, "decoded after the clear"); eq(pb.type("ferrule.test.Sample"), nil, "cleared")
  )"), "");
}

TEST_F(PbTest, TypeAndFieldIntrospection) {
  EXPECT_EQ(Run(R"(
    local n, b, k = pb.type("ferrule.test.Sample")
    eq(n, ".ferrule.test.Sample"); eq(b, "Sample"); eq(k, "message")
    eq(select(3, pb.type(".ferrule.test.Sample.CountsEntry")), "map")
    eq(select(3, pb.type("ferrule.test.Color")), "enum")
    eq(pb.type("ferrule.test.Nope"), nil)

    local seen = {}
    for name, basename, kind in pb.types() do seen[name] = kind end
    eq(seen[".ferrule.test.Item"], "message"); eq(seen[".ferrule.test.Sample.Kind"], "enum")
    eq(seen[".ferrule.test.Sample.ByIdEntry"], "map"); eq(seen[".ferrule.test.Legacy"], "message")

    local name, number, ftype, default, label, oneof = pb.field("ferrule.test.Legacy", "name")
    eq(name, "name"); eq(number, 2); eq(ftype, "string"); eq(default, "anon"); eq(label, "optional")
    eq(oneof, nil)
    eq(select(5, pb.field("ferrule.test.Legacy", "id")), "required")
    eq(select(5, pb.field("ferrule.test.Legacy", "unpacked")), "repeated")
    eq(select(5, pb.field("ferrule.test.Sample", "nums")), "packed")
    eq(select(3, pb.field("ferrule.test.Sample", "items")), ".ferrule.test.Item")
    eq(select(3, pb.field("ferrule.test.Sample", "kind")), ".ferrule.test.Sample.Kind")
    eq(select(3, pb.field("ferrule.test.Sample", "text")), "string")
    eq(select(3, pb.field("ferrule.test.Sample", "raw")), "bytes")
    eq(select(6, pb.field("ferrule.test.Sample", "number")), "choice")
    eq(pb.field("ferrule.test.Sample", "nope"), nil)
    eq(select(2, pb.field("ferrule.test.Color", "BLUE")), 3, "enum value as a field")

    local names = {}
    for fname, fnumber in pb.fields("ferrule.test.Sample") do names[#names + 1] = fname .. "=" .. fnumber end
    eq(#names, 25); eq(names[1], "i32=1"); eq(names[25], "number=25")
    local values = {}
    for vname, vnumber in pb.fields("ferrule.test.Color") do values[#values + 1] = vname .. vnumber end
    eq(table.concat(values, ","), "RED1,GREEN2,BLUE3")

    eq(pb.enum("ferrule.test.Color", "BLUE"), 3); eq(pb.enum(".ferrule.test.Color", 2), "GREEN")
    eq(pb.enum("ferrule.test.Color", 9), nil); eq(pb.enum("ferrule.test.Color", "PINK"), nil)
    eq(pb.enum("ferrule.test.Color", 2.5), nil); eq(pb.enum("ferrule.test.Color", 1e300), nil)
  )"), "");
}

TEST_F(PbTest, ClearForgetsTypesAndLoadBringsThemBack) {
  EXPECT_EQ(Run(R"(
    pb.clear("ferrule.test.Item")
    eq(pb.type("ferrule.test.Item"), nil, "cleared type")
    assert(not pcall(pb.encode, "ferrule.test.Item", {}))
    -- types that use it keep working
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {item = {id = 2}})).item.id, 2)
    assert(pb.load(SCHEMA))
    assert(pb.type("ferrule.test.Item"), "loaded again")
    pb.clear()
    eq(pb.type("ferrule.test.Sample"), nil, "all cleared")
    local count = 0
    for _ in pb.types() do count = count + 1 end
    eq(count, 0)
    assert(pb.load(SCHEMA))
    eq(pb.decode("ferrule.test.Sample", FULL).item.label, "sword")
  )"), "");
}

TEST_F(PbTest, LoadingAChangedFileReplacesIt) {
  EXPECT_EQ(Run(R"(
    eq(pb.field("ferrule.test.Legacy", "extra"), nil)
    assert(pb.load(SCHEMA_V2))
    eq(select(2, pb.field("ferrule.test.Legacy", "extra")), 10, "new field")
    local t = pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {legacy = {id = 1, extra = "e"}}))
    eq(t.legacy.extra, "e", "types of other files see the new version")
  )"), "");
}

}  // namespace
}  // namespace engine::lua::proto
