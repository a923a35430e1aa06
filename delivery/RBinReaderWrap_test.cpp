/*
 * Drives the binary reader from a script: one small file is written, opened and read field by
 * field, then misused. The checks share the script's global r, so their order matters, and closing
 * it comes last.
 */
#include "delivery/RBinReaderWrap.h"

#include <gtest/gtest.h>

#include "delivery/AssetLayerTesting.h"
#include "engine/lua/LuaTesting.h"

namespace {

using engine::lua::testing::ErrorOf;
using engine::lua::testing::Eval;

class RBinReaderWrapTest : public delivery_testing::AssetLayerTest {
 protected:
  RBinReaderWrapTest() { RBinReaderWrap::Register(engine::lua::Module(state.lua())); }
  engine::lua::State state;
};

TEST_F(RBinReaderWrapTest, ScriptsReadATableFileAndBadReadsAreScriptErrors) {
  // Nine bytes: -1 in two, the length 3 in four, then the text of that length.
  persistent.Write("patches/Data/t.rbin", std::vector<uint8_t>{0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'});
  state.DoString(R"(
    r = RBinReader.New()
    opened = r:Open("Data/t.rbin")
    a = r:ReadInt(2)
    n = r:ReadInt(4)
    s = r:ReadString(n)
  )");
  EXPECT_TRUE(Eval<bool>(state, "opened"));
  EXPECT_EQ(Eval<int>(state, "a"), -1);
  EXPECT_EQ(Eval<std::string>(state, "s"), "abc");

  // Four bytes from position 7 would end at 11, beyond the 9 there are.
  EXPECT_NE(ErrorOf(state, "r:SetCurPos(7) r:ReadInt(4)").find("goes beyond the end"), std::string::npos);
  // The failed read leaves the position where it was: the next read starts at byte 7.
  EXPECT_EQ(Eval<std::string>(state, "(function() r:SetCurPos(7) pcall(r.ReadInt, r, 4) return r:ReadString(2) end)()"),
            "bc");
  EXPECT_NE(ErrorOf(state, "r:ReadString(-1)").find("negative size"), std::string::npos);
  // The reader itself counts as an argument, hence 3 for two given.
  EXPECT_NE(ErrorOf(state, "r:ReadInt(1, 2)").find("no overload for method takes '3' arguments"),
            std::string::npos);
  EXPECT_NE(ErrorOf(state, "RBinReader.New(1)").find("invalid arguments to ctor method: RBinReader.New"),
            std::string::npos);
  // Uses a new reader, because a failed Open would empty r.
  EXPECT_FALSE(Eval<bool>(state, "RBinReader.New():Open('nothing.rbin')"));
  EXPECT_NE(ErrorOf(state, "r:Close() r:ReadInt(1)").find("no file is open"), std::string::npos);
}

}  // namespace
