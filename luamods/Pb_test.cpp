// Tests of the "pb" module's schemas and codec, against bytes that protoc encoded from
// testdata/*.txtpb and schemas built from tables as the pure-Lua compiler builds them.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "luamods/internal/ProtoTestState.h"

namespace engine::lua::proto {
namespace {

using ::testing::HasSubstr;

// Runs Lua scripts against the pb module and checks the outcome from C++. Nearly all the checking
// happens inside the scripts through eq and assert, and a script that passes gives back an empty
// string, so comparing Run's result with "" prints the Lua failure text when something breaks.
// GoogleTest builds a new fixture for each test, so each one starts with its own ProtoTestState.
// Within a test that state carries over from one Run to the next, including loaded types and
// options, so the order of calls matters there.
class PbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder script has to run first, because the next script reads the global SCHEMA. ASSERT
    // rather than EXPECT ends the setup here, so a broken builder shows up once and not as a
    // string of missing types.
    ASSERT_EQ(lua.Run(ProtoTestState::kSchemaBuilder), "");
    ASSERT_EQ(lua.Run("assert(pb.load(SCHEMA))"), "");
  }
  std::string Run(const std::string& code) { return lua.Run(code); }
  // For scripts that are expected to raise: the result is the error text, which the callers match
  // by substring so that anything around the expected words does not matter.
  std::string ErrorOf(const std::string& code) { return lua.ErrorOf(code); }

  ProtoTestState lua;
};

// -- Schemas --------------------------------------------------------------------------

TEST_F(PbTest, LoadReturnsTrueAndBytesReadOrFalseAndWhereItStopped) {
  // Positions count from 1, so a full read ends at #SCHEMA + 1. In "\10\3abc" byte 10 is the tag
  // of field 1 with a length, 3 is the length and the entry's content starts at offset 3, which is
  // the position reported. The content fails because "a" (97) is a tag for field 12 as fixed64,
  // which needs eight bytes where two remain. A set cut inside an entry reports the start of that
  // entry instead, here 1. Neither failure may drop the types loaded before.
  EXPECT_EQ(Run(R"(
    local ok, pos = pb.load(SCHEMA)
    eq(ok, true, "reload"); eq(pos, #SCHEMA + 1, "pos")
    ok, pos = pb.load(SCHEMA:sub(1, 40))        -- cut inside the first file entry
    eq(ok, false, "cut set"); eq(pos, 1, "offset of the cut entry")
    ok, pos = pb.load("\10\3abc")               -- a file entry whose bytes do not parse
    eq(ok, false); eq(pos, 3, "offset inside the entry")
    eq(select("#", pb.load("\10\3abc")), 2, "two results")
    assert(pb.type("ferrule.test.Sample"), "schema kept")
    eq(pb.load(""), true, "empty set")
  )"), "");
}

TEST_F(PbTest, InlineOptionsAndUnresolvedNamesLoad) {
  // Bytes 26, 2, 8, 7 are field 3 with two bytes of content, which hold field 1 = 7. The same
  // bytes are decoded before and after Pet is loaded: first the field is skipped and leaves nil,
  // then it gives pet.age 7. Hero is not loaded again in between, so the type name must be looked
  // up again once a later load supplies it.
  EXPECT_EQ(Run(R"(
    pb.clear()
    -- [packed=true], [deprecated=true], json_name, an import that is not loaded, a type
    -- not known yet and an extension range: all accepted
    assert(pb.load(fdset{file("g", {
      {name = "Hero", extension_range = {{start = 100, ["end"] = 200}}, field = {
        {name = "ids", number = 1, label = "LABEL_REPEATED", type = "TYPE_INT32", options = {packed = true}},
        {name = "old", number = 2, label = "LABEL_OPTIONAL", type = "TYPE_STRING", json_name = "oldName",
         options = {deprecated = true}},
        {name = "pet", number = 3, label = "LABEL_OPTIONAL", type_name = ".g.Pet"},
      }},
    }, "proto3", {dependency = {"not/loaded.proto"}})}))
    local bytes = pb.encode("g.Hero", {ids = {1, 2}, old = "x"})
    local t = pb.decode("g.Hero", bytes .. "\26\2\8\7")  -- pet's bytes are skipped for now
    eq(t.ids[2], 2); eq(t.old, "x"); eq(t.pet, nil, "unknown type")
    eq(pb.field("g.Hero", "pet"), "pet")
    -- the type arrives: the field decodes, as a message, or as an enum
    assert(pb.load(fdset{file("g", {{name = "Pet", field = {
      {name = "age", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_INT32"}}}})}))
    eq(pb.decode("g.Hero", "\26\2\8\7").pet.age, 7, "resolved later")
  )"), "");
}

TEST_F(PbTest, LaterDefinitionsWinAndLoadsWithoutNamesStack) {
  // The files built here carry no name, so a loader that told files apart by name alone would let
  // "Other" push out "M". The three versions of M all use number 1 under different names and
  // types, which shows which definition is in force: "\10\2hi" only fits the string field b, and
  // "\8\5" only the int32 field c.
  EXPECT_EQ(Run(R"(
    local function one(field) return fdset{{package = "r", syntax = "proto3", message_type = {
      {name = "M", field = {field}}}}} end
    assert(pb.load(one{name = "a", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_INT32"}))
    assert(pb.load(fdset{{package = "r", syntax = "proto3", message_type = {{name = "Other"}}}}))
    assert(pb.type("r.M") and pb.type("r.Other"), "two files without names both stay")
    assert(pb.load(one{name = "b", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_STRING"}))
    eq(pb.decode("r.M", "\10\2hi").b, "hi", "the later definition wins")
    eq(pb.field("r.M", "a"), nil)
    pb.clear("r.M")
    eq(pb.type("r.M"), nil)
    assert(pb.load(one{name = "c", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_INT32"}))
    eq(pb.decode("r.M", "\8\5").c, 5, "defined again after a clear")
  )"), "");
}

TEST_F(PbTest, ClearRemovesOneFieldOrATypeEverywhere) {
  // The bytes are encoded before anything is cleared, so they still hold the label and the item. A
  // nil after decoding therefore comes from the changed schema and not from missing data. The last
  // step shows that a clear leaves no lasting mark: loading SCHEMA again brings back the label
  // removed at the start.
  EXPECT_EQ(Run(R"(
    local bytes = pb.encode("ferrule.test.Sample", {i32 = 3, item = {id = 2, label = "x"}})
    pb.clear("ferrule.test.Item", "label")
    local t = pb.decode("ferrule.test.Sample", bytes)
    eq(t.item.id, 2, "other fields stay"); eq(t.item.label, nil, "cleared field")
    eq(pb.field("ferrule.test.Item", "label"), nil)
    pb.clear("ferrule.test.Item")
    eq(pb.type("ferrule.test.Item"), nil, "cleared type")
    t = pb.decode("ferrule.test.Sample", bytes)
    eq(t.i32, 3); eq(t.item, nil, "no longer decodes inside other messages")
    assert(not pcall(pb.encode, "ferrule.test.Item", {}))
    pb.clear()
    local count = 0
    for _ in pb.types() do count = count + 1 end
    eq(count, 0, "all cleared")
    assert(pb.load(SCHEMA))
    eq(pb.decode("ferrule.test.Sample", FULL).item.label, "sword", "loaded again")
  )"), "");
}

TEST_F(PbTest, ExtensionsAndCustomOptionsAreKept) {
  // DESCRIPTOR goes in first, as weight extends a message defined there. Box's table lists no
  // extension_range, yet number 100 must be accepted, and extension fields are read and written
  // under their plain names like ordinary ones. Loading DESCRIPTOR a second time defines
  // FieldOptions anew; weight comes from another file and must survive that.
  EXPECT_EQ(Run(R"(
    assert(pb.load(DESCRIPTOR))
    assert(pb.load(fdset{file("x", {{name = "Box", field = {
        {name = "id", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_INT32"}}}}, "proto2", {
      extension = {
        {name = "note", number = 100, label = "LABEL_OPTIONAL", type = "TYPE_STRING", extendee = ".x.Box"},
        {name = "weight", number = 50001, label = "LABEL_OPTIONAL", type = "TYPE_INT32",
         extendee = ".google.protobuf.FieldOptions"},
      }})}))
    local box = pb.decode("x.Box", pb.encode("x.Box", {id = 1, note = "n"}))
    eq(box.note, "n", "extension field written and read back")
    local opts = pb.decode("google.protobuf.FieldOptions", pb.encode("google.protobuf.FieldOptions",
                                                                     {packed = true, weight = 7}))
    eq(opts.weight, 7, "custom option"); eq(opts.packed, true)
    assert(pb.load(DESCRIPTOR))
    eq(pb.field("google.protobuf.FieldOptions", "weight"), "weight", "kept when its type loads again")
  )"), "");
}

// -- Decoding -------------------------------------------------------------------------

TEST_F(PbTest, DecodesEveryFieldKindFromProtocBytes) {
  // Values are picked to expose wrong conversions: 4000000000 and 3000000000 turn negative if read
  // as signed 32-bit, -9000000000 does not fit in 32 bits, and raw starts with a zero byte that
  // would end a C string. SIMPLE holds a Sample but is decoded as UnpackedNums at the end; that
  // works because nums has the same field number in both, so packed bytes reach a field declared
  // unpacked.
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
    eq(t.name, "chosen", "oneof member"); eq(t.number, nil, "other oneof member")
    eq(t.choice, "name", "the oneof names the member that is set")
    -- packed bytes for an unpacked field and the other way round
    eq(pb.decode("ferrule.test.Sample", UNPACKED).nums[3], 300)
    eq(pb.decode("ferrule.test.UnpackedNums", SIMPLE).nums[3], 86942)
  )"), "");
}

TEST_F(PbTest, PublishedDecodeShapes) {
  // In "\8\1\58\0" the tag 58 is field 7 with length 0, a packed array with no elements, which
  // must stay distinct from an absent one. In the enum message c is 9, then cs arrives in three
  // parts: 2 and 9 each under tag 16, and a packed run of two bytes (9, 1) under tag 18. They join
  // into one array in wire order. Number 1 is named both A and B, and B wins as the later name.
  EXPECT_EQ(Run(R"(
    -- proto3: absent repeated and map fields are empty tables
    local s = pb.decode("ferrule.test.Sample", "")
    eq(#s.items, 0); eq(next(s.counts), nil); eq(#s.kinds, 0)
    eq(s.kind, "KIND_NONE"); eq(s.item, nil, "message"); eq(s.name, nil, "oneof member")
    -- proto2: an empty packed array on the wire is kept, an absent one is not there
    local l = pb.decode("ferrule.test.Legacy", "\8\1\58\0")
    eq(type(l.packed), "table"); eq(#l.packed, 0); eq(l.unpacked, nil)
    -- proto2 enum values the schema does not list decode as numbers
    assert(pb.load(fdset{file("e", {{name = "M", field = {
      {name = "c", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_ENUM", type_name = ".e.C"},
      {name = "cs", number = 2, label = "LABEL_REPEATED", type = "TYPE_ENUM", type_name = ".e.C"}}}},
      "proto2", {enum_type = {{name = "C", options = {allow_alias = true},
        value = {{name = "A", number = 1}, {name = "B", number = 1}, {name = "Z", number = 2}}}}})}))
    local m = pb.decode("e.M", "\8\9\16\2\16\9\18\2\9\1")
    eq(m.c, 9, "unknown value"); eq(m.cs[1], "Z"); eq(m.cs[2], 9, "unknown in an array")
    eq(m.cs[3], 9, "packed unknown"); eq(m.cs[4], "B", "an alias decodes to the name given last")
  )"), "");
}

TEST_F(PbTest, CorruptBytesStopOrRaiseWithTheOffset) {
  struct Case {
    // Source text of a Lua string literal, quotes included, pasted into the script below. Lua
    // turns the escapes into bytes, so a zero byte can be written here without ending the C
    // string.
    const char* bytes;
    const char* error;  // "" when decode returns what it read
  };
  // Offsets count from 1 and point at what could not be read. In the third case the tag varint is
  // 2^35 + 8, which is field 2^32 + 1 with wire type 0; cut to 32 bits it would be 8, field 1, and
  // i32 would become 7 instead of staying 5. For "\114\9ab" after two bytes, the length 9 sits at
  // offset 4 and the content it promises at offset 5, where two bytes are left. A length that is
  // itself cut short is reported at offset 4.
  const Case cases[] = {
      {"'\\8\\5\\255'", ""},                                // a tag cut short: stop
      {"'\\8\\5\\128\\128'", ""},
      {"'\\8\\5\\136\\128\\128\\128\\128\\1\\7'", ""},  // field 2^32 + 1 is not field 1
      {"'\\8\\255'", "invalid varint value at offset 2"},   // a value cut short: raise
      {"'\\8\\5\\114\\9ab'", "un-finished bytes (len 9 at offset 5)"},
      {"'\\8\\5\\114\\255'", "invalid bytes length: 0 (at offset 4)"},
      {"'\\77\\1\\2'", "invalid fixed32 value at offset 2"},
      {"'\\8\\5\\69\\1\\0\\0\\0'",  // field 8 (fixed64) given as 32 bits
       "type mismatch for field 'f64' at offset 4, 64bit expected for type fixed64, got 32bit"},
      {"'\\146\\1\\5'", "un-finished bytes (len 5 at offset 4)"},
      {"'\\10\\1x'", "type mismatch for field 'i32' at offset 2, varint expected for type int32, got bytes"},
  };
  for (const Case& c : cases) {
    const std::string code = "local t = pb.decode('ferrule.test.Sample', " + std::string(c.bytes) + ")";
    if (c.error[0] == '\0') {
      // Stopping must keep what was read before the bad tag, so the complete first field, i32 = 5,
      // has to be in the result.
      EXPECT_EQ(Run(code + " eq(t.i32, 5)"), "") << c.bytes;
    } else {
      EXPECT_THAT(ErrorOf(code), HasSubstr(c.error)) << c.bytes;
    }
  }
}

// Every prefix and many corrupted copies of a real message either decode or raise.
TEST_F(PbTest, DamagedBytesNeverCrash) {
  // The fixed seed repeats the same damage on each run, so a failure can be reproduced. The errors
  // themselves are swallowed by pcall; what counts is that the process survives and the script
  // reaches its end. Tables that did decode are encoded again, since odd values from damaged bytes
  // must not upset the encoder either.
  EXPECT_EQ(Run(R"(
    for n = 0, #FULL - 1 do pcall(pb.decode, "ferrule.test.Sample", FULL:sub(1, n)) end
    local seed = 12345
    for round = 1, 500 do
      seed = (seed * 1103515245 + 12345) % 2147483648
      local at = seed % #FULL + 1
      local damaged = FULL:sub(1, at - 1) .. string.char(seed % 256) .. FULL:sub(at + 1)
      local ok, t = pcall(pb.decode, "ferrule.test.Sample", damaged)
      if ok then pcall(pb.encode, "ferrule.test.Sample", t) end
    end
  )"), "");
}

// Cut and corrupted descriptor bytes either load or are refused, and what loaded stays
// usable.
TEST_F(PbTest, DamagedSchemaBytesNeverCrash) {
  // pb.load is called without pcall on purpose of the check: refusing bytes means returning false,
  // and a raise would fail the test. The same holds for pb.types and pb.fields over whatever was
  // loaded. Encoding and decoding may raise, as the type can be missing. Clearing first leaves
  // only the damaged set in place. Every third round cuts the bytes instead of replacing one,
  // which gives 100 cuts and 200 replacements.
  EXPECT_EQ(Run(R"(
    local seed = 4242
    for round = 1, 300 do
      seed = (seed * 1103515245 + 12345) % 2147483648
      local at = seed % #SCHEMA + 1
      local damaged = SCHEMA:sub(1, at - 1) .. string.char(seed % 256) .. SCHEMA:sub(at + 1)
      if round % 3 == 0 then damaged = SCHEMA:sub(1, at) end
      pb.clear()
      pb.load(damaged)
      pcall(pb.decode, "ferrule.test.Sample", FULL)
      pcall(pb.encode, "ferrule.test.Sample", {item = {id = 1}, counts = {a = 1}, nums = {1}})
      for name in pb.types() do pb.fields(name) end
    end
  )"), "");
}

// -- Encoding -------------------------------------------------------------------------

TEST_F(PbTest, EncodeInFieldOrderMatchesProtocBytes) {
  // The fields are listed out of order and must come out by number. The zero s32 and the unknown
  // key have to leave no bytes, or the comparison with SIMPLE fails. For the round trip,
  // int64_as_string is needed because u64 is 2^53 + 1, which a double cannot hold.
  EXPECT_EQ(Run(R"(
    pb.option("encode_order")
    local s = pb.encode(".ferrule.test.Sample", {
      i32 = 150, i64 = "#-1", u64 = "#18446744073709551615", text = "abc", kind = 1,
      item = {id = 3}, nums = {3, 270, 86942}, items = {{id = 1, label = "x"}, {label = "y"}},
      counts = {k = 1}, kinds = {"KIND_CITY", "KIND_NONE"}, number = 77,
      not_a_field = "ignored", s32 = 0, text2 = 5,
    })
    eq(hex(s), hex(SIMPLE), "bytes")
    pb.option("int64_as_string")
    local t = pb.decode("ferrule.test.Sample", FULL)
    t.counts = nil  -- map entries come in the order the table yields them
    local again = pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", t))
    eq(again.u64, "#9007199254740993", "round trip"); eq(again.by_id[5].label, "five")
    eq(hex(pb.encode("ferrule.test.UnpackedNums", {nums = {1, 2, 300}})), hex(UNPACKED), "unpacked")
    pb.option("no_encode_order")
    -- without the option, the fields of a table with one key still come out the same
    eq(hex(pb.encode("ferrule.test.Item", {id = 3})), "0803")
  )"), "");
}

// Without "encode_order" the fields and map entries come out in the order the table
// yields them, as the published module writes them: the bytes are those of each key
// encoded alone, concatenated in pairs() order.
TEST_F(PbTest, EncodeWritesFieldsInTableOrder) {
  // Concatenation works for counts because each map entry is written under its own tag. The item
  // needs its frame built by hand: encoding its fields one at a time inside a Sample would give
  // several item fields rather than one. Bytes 138, 1 are the tag of field 17 with a length (17 *
  // 8 + 2), and string.char(#body) is a valid length only below 128; the body here has 5 bytes.
  // All values are non-zero, so none is left out.
  EXPECT_EQ(Run(R"(
    local t = {i32 = 1, text = "a", kind = 2, item = {id = 3, label = "x"}, nums = {4, 5},
               counts = {gold = 1, wood = 2, iron = 3}, ok = true, db = 0.5}
    local want = {}
    for k, v in pairs(t) do
      if k == "counts" then
        for ck, cv in pairs(v) do want[#want + 1] = pb.encode("ferrule.test.Sample", {counts = {[ck] = cv}}) end
      elseif k == "item" then
        local item = {}
        for ik, iv in pairs(v) do item[#item + 1] = pb.encode("ferrule.test.Item", {[ik] = iv}) end
        local body = table.concat(item)
        want[#want + 1] = "\138\1" .. string.char(#body) .. body
      else
        want[#want + 1] = pb.encode("ferrule.test.Sample", {[k] = v})
      end
    end
    eq(hex(pb.encode("ferrule.test.Sample", t)), hex(table.concat(want)))
  )"), "");
}

TEST_F(PbTest, EncodeAcceptsWhatThePublishedModuleAccepts) {
  struct Case {
    const char* table;
    const char* bytes;
  };
  // Integers lose their fraction and wrap to the field's width: 1.9 gives 1 and 2^32 + 5 gives 5.
  // A negative int32 is sign-extended to 64 bits, so -1 takes ten bytes after its tag. An enum
  // takes a name, a number or digits in a string, and 7 passes although it arrives as a bare
  // number. The entry {[''] = 0} keeps its tag (a201) with length 0, since only its key and value
  // are dropped.
  const Case cases[] = {
      {"{ok = 'yes'}", "6801"},          {"{ok = 0}", "6801"},  // Lua truth
      {"{ok = false}", ""},              {"{i32 = 2^32 + 5}", "0805"},
      {"{i32 = -1}", "08ffffffffffffffffff01"}, {"{i32 = 1.9}", "0801"},
      {"{i32 = '#12'}", "080c"},         {"{i32 = '0x10'}", "0810"},
      {"{kind = 2}", "800102"},          {"{kind = 'KIND_HERO'}", "800101"},
      {"{kind = '2'}", "800102"},        {"{kind = '#2'}", "800102"},
      {"{kind = 7}", "800107"},          {"{u32 = 0, text = ''}", ""},  // proto3 zero values
      {"{name = ''}", "c20100"},          // a oneof member is written even when empty
      {"{counts = {[''] = 0}}", "a20100"},  // zero keys and values of entries too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(std::string("eq(hex(pb.encode('ferrule.test.Sample', ") + c.table + ")), '" + c.bytes + "')"), "")
        << c.table;
  }
  // This runs after the cases above, which expect zero values to be left out, because the option
  // stays on in the state. An empty packed array then becomes its tag, 9201 for field 18, and a
  // length of 0.
  EXPECT_EQ(Run(R"(
    pb.option("encode_default_values")
    eq(hex(pb.encode("ferrule.test.Item", {id = 0})), "0800", "zero written when asked")
    eq(hex(pb.encode("ferrule.test.Sample", {nums = {}})), "9201" .. "00", "empty packed array too")
  )"), "");
}

TEST_F(PbTest, ErrorTextsAreThePublishedOnes) {
  struct Case {
    const char* code;
    const char* error;
  };
  // Problems inside a map entry name the entry's own field, so a wrong key in counts is reported
  // as 'key'. The table n contains itself, so the encoder needs a depth limit to end with an error
  // there instead of recursing until the stack runs out.
  const Case cases[] = {
      {"pb.encode('ferrule.test.Nope', {})", "bad argument #1 to 'encode' (type 'ferrule.test.Nope' does not exists)"},
      {"pb.decode('Nope', '')", "bad argument #1 to 'decode' (type 'Nope' does not exists)"},
      {"pb.encode('ferrule.test.Item', {label = true})",
       "bad argument #2 to 'encode' (string expected for field 'label', got boolean)"},
      {"pb.encode('ferrule.test.Item', {label = 5})", "string expected for field 'label', got number"},
      {"pb.encode('ferrule.test.Sample', {counts = {[1] = 2}})", "string expected for field 'key', got number"},
      {"pb.encode('ferrule.test.Sample', {counts = {a = 'x'}})", "integer format error: 'x'"},
      {"pb.encode('ferrule.test.Sample', {i32 = {}})", "number expected for field 'i32', got table"},
      {"pb.encode('ferrule.test.Sample', {fl = 'x'})", "number expected for field 'fl', got string"},
      {"pb.encode('ferrule.test.Sample', {item = 5})", "table expected at field 'item', got number"},
      {"pb.encode('ferrule.test.Sample', {items = {{id = 1}, 3}})", "table expected at field 'items', got number"},
      {"pb.encode('ferrule.test.Sample', {kind = 'NOPE'})", "can not encode unknown enum 'NOPE' at field 'kind'"},
      {"local n = {}; n.next = n; pb.encode('ferrule.test.Node', n)", "nested too deep"},
      {"pb.encode('ferrule.test.Sample', 3)", "bad argument #2 to 'encode' (table expected, got number)"},
      {"pb.defaults('Nope')", "bad argument #1 to 'defaults' (type not found)"},
      {"pb.option('nope')", "bad argument #1 to 'option' (invalid option 'nope')"},
  };
  for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.error)) << c.code;
}

// -- Defaults and 64-bit values ----------------------------------------------------------

TEST_F(PbTest, DefaultsFollowTheOptions) {
  // Each option is switched back before the next is tried, as they act on the same state and would
  // mix. The second argument of pb.defaults matters even when it is nil: with a table it replaces
  // the defaults, with an explicit nil it returns to the built ones, and without it the call only
  // reads.
  EXPECT_EQ(Run(R"(
    local l = pb.decode("ferrule.test.Legacy", LEGACY)        -- auto: proto2 gets none
    eq(l.id, 1); eq(l.name, nil)
    eq(pb.decode("ferrule.test.Item", "").label, "", "auto: proto3 gets zero values")

    pb.option("use_default_values")
    l = pb.decode("ferrule.test.Legacy", LEGACY)
    eq(l.name, "anon", "string default"); eq(l.color, "GREEN"); eq(l.ratio, 0.5); eq(l.flag, true)
    eq(l.big, -7); eq(l.plain, nil, "no explicit default")
    local d = pb.defaults("ferrule.test.Legacy")
    eq(d.name, "anon"); eq(d.id, nil)
    pb.option("enum_as_value")
    eq(pb.decode("ferrule.test.Legacy", LEGACY).color, 2, "defaults follow the enum option")
    pb.option("enum_as_name")

    pb.option("no_default_values")
    eq(next(pb.decode("ferrule.test.Item", "")), nil, "none")
    pb.option("decode_default_array")
    eq(#pb.decode("ferrule.test.Legacy", LEGACY).unpacked, 0, "empty arrays on request")
    pb.option("no_decode_default_array")
    pb.option("decode_default_message")
    eq(type(pb.decode("ferrule.test.Sample", "").item), "table", "empty messages on request")
    pb.option("no_decode_default_message")

    pb.option("use_default_metatable")
    local i = pb.decode("ferrule.test.Item", "")
    eq(getmetatable(i), pb.defaults("ferrule.test.Item"), "the defaults table is the metatable")
    eq(rawget(i, "id"), nil); eq(i.id, 0, "read through it")

    pb.option("use_default_values")
    pb.defaults("ferrule.test.Item", {label = "custom"})
    eq(pb.decode("ferrule.test.Item", "").label, "custom", "the script's table")
    pb.defaults("ferrule.test.Item", nil)
    eq(pb.decode("ferrule.test.Item", "").label, "", "back to the built one")

    local arr, map = {}, {}
    pb.defaults("*array", arr); pb.defaults("*map", map)
    eq(pb.defaults("*array"), arr)
    local s = pb.decode("ferrule.test.Sample", FULL)
    eq(getmetatable(s.nums), arr, "*array"); eq(getmetatable(s.counts), map, "*map")
  )"), "");
}

TEST_F(PbTest, SixtyFourBitValuesInEachForm) {
  // 2^64 - 1 has all 64 bits set, which is -1 as a signed number. The text forms start with "#"
  // and can be passed back to encode unchanged, so values beyond 2^53 survive a round trip;
  // 9007199254740993 would become ...992 as a double. A value such as 5 stays a number even with
  // the option on, so scripts must expect both kinds.
  EXPECT_EQ(Run(R"(
    local big = pb.encode("ferrule.test.Sample", {u64 = "#18446744073709551615", i64 = "#-9000000000"})
    eq(pb.decode("ferrule.test.Sample", big).u64, -1, "uint64 >= 2^63 reads as its signed bits")
    pb.option("int64_as_string")
    local t = pb.decode("ferrule.test.Sample", big)
    eq(t.u64, "#18446744073709551615"); eq(t.i64, "#-9000000000")
    eq(pb.decode("ferrule.test.Sample", FULL).u64, "#9007199254740993", "exact beyond 2^53")
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {i64 = 5})).i64, 5, "small stays a number")
    pb.option("int64_as_hexstring")
    eq(pb.decode("ferrule.test.Sample", FULL).i64, "#-0x218711A00", "upper-case digits")
    eq(pb.decode("ferrule.test.Sample", pb.encode("ferrule.test.Sample", {i64 = "#-0x218711A00"})).i64,
       "#-0x218711A00", "read back")
  )"), "");
}

TEST_F(PbTest, HooksSeeEachValueOfTheirType) {
  // The Item hook changes its table in place and returns nothing, so the table is kept, while the
  // Kind hook's return value takes the place of the enum. Passing nil removes a hook and gives
  // back the old one; leaving the argument out only asks. After the hook that clears the schema,
  // SCHEMA must be loaded again for the encoding part. There the hook has to run before the enum
  // lookup, as "hero" is no value name and would raise if it were not turned into 1 first.
  EXPECT_EQ(Run(R"(
    pb.hook("ferrule.test.Item", function(t) t.seen = true end)
    eq(pb.decode("ferrule.test.Sample", FULL).item.seen, nil, "off by default")
    pb.option("enable_hooks")
    local t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.item.seen, true); eq(t.items[2].seen, true); eq(t.by_id[5].seen, true, "map value")
    pb.hook("ferrule.test.Sample.Kind", function(v) return {name = v} end)
    t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.kind.name, "KIND_CITY", "an enum hook's result replaces the value"); eq(t.kinds[1].name, "KIND_HERO")
    eq(type(pb.hook("ferrule.test.Item", nil)), "function", "the old hook")
    eq(pb.hook("ferrule.test.Item"), nil, "removed")
    -- a hook that clears the schema does not pull it from under the running decode
    pb.hook("ferrule.test.Sample.Kind", function(v) pb.clear() return v end)
    t = pb.decode("ferrule.test.Sample", FULL)
    eq(t.items[2].id, 2, "decoded after the clear"); eq(pb.type("ferrule.test.Sample"), nil)
    pb.option("disable_hooks")

    assert(pb.load(SCHEMA))
    pb.encode_hook("ferrule.test.Item", function(t) return {id = t.id * 2} end)
    eq(hex(pb.encode("ferrule.test.Item", {id = 2})), "0802", "encode hooks are off by default")
    pb.option("enable_enchooks")
    eq(hex(pb.encode("ferrule.test.Item", {id = 2})), "0804", "the hook's table is encoded")
    pb.encode_hook("ferrule.test.Sample.Kind", function(v) return v == "hero" and 1 or v end)
    eq(hex(pb.encode("ferrule.test.Sample", {kind = "hero"})), "800101", "enum values too")
    pb.option("disable_enchooks")
  )"), "");
}

}  // namespace
}  // namespace engine::lua::proto
