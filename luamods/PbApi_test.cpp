// Tests of the "pb" module's functions around the codec and of its submodules.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "luamods/internal/ProtoTestState.h"

namespace engine::lua::proto {
namespace {

using ::testing::HasSubstr;

// Googletest builds a new fixture object for each test, so options, hooks, loaded types or a
// cleared schema set by one test do not reach the next.
class PbApiTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes googletest skip the test body, so a schema that does not load
  // shows up once here and not as a string of missing types.
  void SetUp() override { ASSERT_EQ(lua.Run("assert(pb.load(SCHEMA))"), ""); }
  // An empty result means the chunk ran to its end; a failed eq or assert inside the script comes
  // back as text, which EXPECT_EQ then prints.
  std::string Run(const std::string& code) { return lua.Run(code); }
  std::string ErrorOf(const std::string& code) { return lua.ErrorOf(code); }

  ProtoTestState lua;
};

TEST_F(PbApiTest, RegistersTheModuleAndItsSubmodules) {
  // Comparing require("pb") with the global pb checks that both names give the same table, not two
  // copies with separate functions.
  EXPECT_EQ(Run(R"(
    eq(require("pb"), pb, "pb")
    for _, name in ipairs{"pb.io", "pb.buffer", "pb.slice", "pb.conv", "pb.unsafe"} do
      eq(type(require(name)), "table", name)
    end
  )"), "");
  // Opening the modules and running a chunk must leave the C stack balanced; a leftover slot would
  // show as a count above zero.
  EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST_F(PbApiTest, EveryPublishedOptionAndItsOppositeIsAccepted) {
  // Each option is set through pcall, so a refusal is reported with the option's name. Only
  // acceptance is checked here; the later name of a pair undoes the earlier one, and the state is
  // thrown away afterwards.
  EXPECT_EQ(Run(R"(
    for _, name in ipairs{
      "enum_as_name", "enum_as_value", "int64_as_number", "int64_as_string", "int64_as_hexstring",
      "auto_default_values", "no_default_values", "use_default_values", "use_default_metatable",
      "enable_hooks", "disable_hooks", "enable_enchooks", "disable_enchooks",
      "encode_default_values", "no_encode_default_values", "decode_default_array",
      "no_decode_default_array", "encode_order", "no_encode_order", "decode_default_message",
      "no_decode_default_message"} do
      local ok, err = pcall(pb.option, name)
      assert(ok, name .. ": " .. tostring(err))
    end
  )"), "");
}

TEST_F(PbApiTest, FieldAndTypeInformation) {
  // Type names work with or without the leading dot but come back with it. The select("#") checks
  // fix the number of results: five for a plain field, seven for a oneof member, which adds the
  // oneof's name and its index. The count of 25 follows the schema's Sample, so a field added
  // there changes it. The enum lookup of 2.5 must give nil and not be cut down to 2, which is
  // GREEN.
  EXPECT_EQ(Run(R"(
    local n, b, k = pb.type("ferrule.test.Sample")
    eq(n, ".ferrule.test.Sample"); eq(b, "Sample"); eq(k, "message")
    eq(select(3, pb.type(".ferrule.test.Sample.CountsEntry")), "map")
    eq(select(3, pb.type("ferrule.test.Color")), "enum")
    eq(pb.type("ferrule.test.Nope"), nil)

    eq(select("#", pb.field("ferrule.test.Legacy", "name")), 5, "five values")
    local name, number, ftype, default, label = pb.field("ferrule.test.Legacy", "name")
    eq(name, "name"); eq(number, 2); eq(ftype, "string"); eq(default, "anon"); eq(label, "optional")
    eq(pb.field("ferrule.test.Legacy", 2), "name", "by number")
    eq(select(5, pb.field("ferrule.test.Legacy", "id")), "optional", "required reads as optional")
    eq(select(5, pb.field("ferrule.test.Legacy", "unpacked")), "repeated")
    eq(select(5, pb.field("ferrule.test.Sample", "nums")), "packed")
    eq(select(3, pb.field("ferrule.test.Sample", "items")), ".ferrule.test.Item")
    eq(select("#", pb.field("ferrule.test.Sample", "number")), 7, "seven for a oneof member")
    eq(select(6, pb.field("ferrule.test.Sample", "number")), "choice")
    eq(select(7, pb.field("ferrule.test.Sample", "number")), 1)
    eq(pb.field("ferrule.test.Sample", "nope"), nil)
    eq(select(2, pb.field("ferrule.test.Color", "BLUE")), 3, "enum values")

    local names = {}
    for fname, fnumber in pb.fields("ferrule.test.Sample") do names[#names + 1] = fname .. "=" .. fnumber end
    eq(#names, 25); eq(names[1], "i32=1"); eq(names[25], "number=25")
    eq(pb.enum("ferrule.test.Color", "BLUE"), 3); eq(pb.enum(".ferrule.test.Color", 2), "GREEN")
    eq(pb.enum("ferrule.test.Color", 9), nil); eq(pb.enum("ferrule.test.Color", 2.5), nil)
  )"), "");
}

TEST_F(PbApiTest, TypesIteratesFromItsControlValue) {
  // A generic for passes the state and the last name back to the iterator, so the iterator has to
  // find its place from the name alone. Calling it by hand with order[2] must give order[3], and
  // the last name must end the loop with nil.
  EXPECT_EQ(Run(R"(
    local seen, order = {}, {}
    for name, basename, kind in pb.types() do seen[name] = kind; order[#order + 1] = name end
    eq(seen[".ferrule.test.Item"], "message"); eq(seen[".ferrule.test.Sample.Kind"], "enum")
    eq(seen[".ferrule.test.Sample.ByIdEntry"], "map"); eq(seen[".ferrule.test.Legacy"], "message")
    local iter, state, control = pb.types()
    eq(control, nil)
    eq(iter(state, order[2]), order[3], "the control value picks the next type")
    eq(iter(state, order[#order]), nil, "after the last")
  )"), "");
}

TEST_F(PbApiTest, PackUnpackAndTypefmt) {
  // The expected bytes read as 08 (field 1, varint), 07, then 12 (field 2, length-delimited: 2 * 8
  // + 2 = 18), length 05 and the five letters of "sword". typefmt maps a type name to its format
  // letter and a letter back to the name.
  EXPECT_EQ(Run(R"(
    local bytes = pb.pack("ferrule.test.Item", 7, "sword")
    eq(hex(bytes), "0807120573776f7264")
    local id, label = pb.unpack(bytes, "ferrule.test.Item")
    eq(id, 7); eq(label, "sword")
    eq(pb.typefmt("int32"), "i"); eq(pb.typefmt("sint64"), "J"); eq(pb.typefmt("string"), "s")
    eq(pb.typefmt("fixed32"), "x"); eq(pb.typefmt("i"), "int32", "the other way")
  )"), "");
}

TEST_F(PbApiTest, HexAndResultHelpers) {
  // Lua's string escapes are decimal, so \171 is AB and \255 is FF. fromhex takes lower-case
  // digits and spaces. The range of pb.result counts as in string.sub: from 2 to -2 leaves out the
  // first and the last letter of "abcdef".
  EXPECT_EQ(Run(R"(
    eq(pb.tohex("\1\171\255"), "01 AB FF"); eq(pb.tohex("abc", 2, 3), "62 63")
    eq(pb.fromhex("01 ab FF"), "\1\171\255"); eq(pb.fromhex(pb.tohex(FULL)), FULL, "round trip")
    eq(pb.result("abcdef", 2, -2), "bcde")
    local b = require("pb.buffer").new("xy")
    eq(pb.result(b), "xy", "buffers too")
  )"), "");
}

TEST_F(PbApiTest, StatesHoldSeparateSchemas) {
  // Calling pb.state with no argument only returns the current state, while an explicit nil swaps
  // in a new one and returns the old. Legacy is in both schemas, so it is the absence of Sample
  // that proves which state is active.
  EXPECT_EQ(Run(R"(
    local first = pb.state()
    eq(tostring(first):sub(1, 9), "pb.State:")
    local old = pb.state(nil)
    eq(old, first, "returns the old state")
    eq(pb.type("ferrule.test.Sample"), nil, "a new, empty state")
    assert(pb.load(SCHEMA_V2))
    local second = pb.state(first)
    assert(pb.type("ferrule.test.Sample"), "the first state is back")
    pb.state(second)
    eq(pb.type("ferrule.test.Sample"), nil); assert(pb.type("ferrule.test.Legacy"))
  )"), "");
}

TEST_F(PbApiTest, BufferAndSliceWorkTheWireFormat) {
  // 150 packs to 96 01, as a varint sends its low seven bits first. The parentheses put the length
  // 04 before 08 02 68 69, and d writes 1 as four little-endian bytes, 11 bytes in all. In the
  // slice part the tag 18 must be read before enter, since enter takes the length at the cursor.
  // Position 8 is one past the seven bytes, counted from 1.
  EXPECT_EQ(Run(R"(
    local buffer, slice = require "pb.buffer", require "pb.slice"
    local b = buffer.new()
    b:pack("v(vs)d", 150, 8, "hi", 1)
    eq(b:tohex(), "96 01 04 08 02 68 69 01 00 00 00"); eq(#b, 11)
    b:reset("ab"); b:pack("#", 1)
    eq(b:result(), "\2ab", "length prepended")
    eq(tostring(b):sub(1, 10), "pb.Buffer:")
    eq(pb.decode("ferrule.test.Item", buffer.new("\8\3")).id, 3, "decode from a buffer")
    local out = buffer.new("x")
    eq(pb.encode("ferrule.test.Item", {id = 4}, out), out, "encode into a buffer")
    eq(out:result(), "x\8\4")

    local s = slice.new(pb.pack("ferrule.test.Item", 150, "ok"))
    eq(#s, 7)
    eq(s:unpack("v"), 8); eq(s:unpack("v"), 150)
    eq(s:unpack("v"), 18)
    s:enter()
    eq(s:level(), 2); eq(#s, 2); eq(s:unpack("c", 2), "ok")
    eq(select(2, s:leave()), 1)
    eq(#s, 0)
    eq(s:unpack("@"), 8, "position")
    eq(s:unpack("i"), nil, "nothing left")
    local v1, v2 = s:unpack("*vv", 1)
    eq(v1, 8); eq(v2, 150, "read again from the start")
    eq(pb.decode("ferrule.test.Item", slice.new("\8\9")).id, 9, "decode from a slice")
    eq(slice.new("\3"):unpack("j"), -2, "zigzag")
  )"), "");
}

TEST_F(PbApiTest, ConvIoAndUnsafe) {
  // The zero byte in "a\0" checks that dump and read go by length and not by C string ends. The
  // path is searched for as plain text because a temporary name may hold characters that Lua
  // patterns treat specially. The final unpack returns two values, but only the first, the tag 8,
  // reaches eq, as it is not the last argument.
  EXPECT_EQ(Run(R"(
    local conv = require "pb.conv"
    eq(conv.encode_sint32(-1), 1); eq(conv.decode_sint32(3), -2)
    eq(conv.encode_uint32(-1), 4294967295); eq(conv.decode_int32(4294967295), -1)
    eq(conv.decode_float(conv.encode_float(1.5)), 1.5)
    eq(conv.decode_sint64(conv.encode_sint64(-5)), -5)

    local io = require "pb.io"
    local path = os.tmpname()
    eq(io.dump(path, "a\0", "b"), true)
    eq(io.read(path), "a\0b"); os.remove(path)
    local ok, err = io.read(path)
    eq(ok, nil); assert(err:find(path, 1, true), err)

    local unsafe = require "pb.unsafe"
    local bytes = pb.encode("ferrule.test.Item", {id = 6})
    local p, n = unsafe.touserdata(bytes)
    eq(unsafe.decode("ferrule.test.Item", p, n).id, 6)
    eq(unsafe.slice(p, n):unpack("vv"), 8)
  )"), "");
}

TEST_F(PbApiTest, LoadfileReadsAFileAndReportsAMissingOne) {
  // pb.clear drops the types that SetUp loaded, so finding Item afterwards proves that the file
  // was read. A folder can be opened on some platforms and fail only on reading, yet the message
  // must still name it. A path with a zero byte must be refused, as C's file functions would stop
  // there and open schema.pb.
  EXPECT_EQ(Run(R"(
    pb.clear()
    eq(pb.loadfile(FIXTURES .. "/schema.pb"), true, "loadfile")
    assert(pb.type(".ferrule.test.Item"))
    local ok, msg = pb.loadfile(FIXTURES .. "/missing.pb")
    eq(ok, nil); assert(msg:find("missing.pb", 1, true), msg)
    ok, msg = pb.loadfile(FIXTURES)  -- a folder
    eq(ok, nil); assert(msg:find(FIXTURES, 1, true), msg)
    ok, msg = pb.loadfile(FIXTURES .. "/schema.pb\0.txt")
    eq(ok, nil); assert(msg:find("NUL", 1, true), msg)
  )"), "");
}

TEST_F(PbApiTest, BadCallsRaiseArgumentErrors) {
  // These calls raise errors where other failures return nil plus a message. Matching a part of
  // the text leaves room for the position that Lua may put in front; the words, spelling included,
  // must match the module's messages exactly.
  EXPECT_THAT(ErrorOf("require('pb.buffer').new():pack('z', 1)"), HasSubstr("invalid formater: 'z'"));
  EXPECT_THAT(ErrorOf("pb.hook('ferrule.test.Item', 5)"), HasSubstr("function expected"));
  EXPECT_THAT(ErrorOf("pb.state(5)"), HasSubstr("pb.State expected"));
  EXPECT_THAT(ErrorOf("pb.fields('Nope')"), HasSubstr("type 'Nope' does not exists"));
}

}  // namespace
}  // namespace engine::lua::proto
