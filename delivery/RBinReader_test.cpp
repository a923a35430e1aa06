#include "delivery/RBinReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "delivery/AssetLayerTesting.h"
#include "engine/core/Log.h"

namespace {

class RBinReaderTest : public delivery_testing::AssetLayerTest {
 protected:
  RBinReader Open(std::vector<uint8_t> bytes) {
    persistent.Write("patches/t.rbin", bytes);
    RBinReader r;
    EXPECT_TRUE(r.Open("t.rbin"));
    return r;
  }
};

TEST_F(RBinReaderTest, ReadsLittleEndianFieldsByWidth) {
  RBinReader r = Open({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x80, 0x00, 0x00, 0x80, 0x3F,
                       0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'h', 'i', 0x2A});
  EXPECT_EQ(r.ReadInt(1), 255);          // an unsigned byte, not a signed one
  EXPECT_EQ(r.ReadInt(2), -1);
  r.SetCurPos(1);
  EXPECT_EQ(r.ReadUInt(2), 65535u);
  r.SetCurPos(5);
  EXPECT_EQ(r.ReadInt(4), static_cast<int32_t>(0x80000001));
  r.SetCurPos(5);
  EXPECT_EQ(r.ReadUInt(4), 0x80000001u);
  EXPECT_FLOAT_EQ(r.ReadFloat(), 1.0f);
  EXPECT_EQ(r.ReadInt64(), -2.0);
  EXPECT_EQ(r.ReadString(0), "");
  EXPECT_EQ(r.pos(), 21);
  EXPECT_EQ(r.ReadString(2), "hi");
  EXPECT_EQ(r.ReadUInt(1), 42u);
}

TEST_F(RBinReaderTest, OtherSizesGiveZeroAndStillMove) {
  RBinReader r = Open({1, 2, 3, 4});
  EXPECT_EQ(r.ReadInt(3), 0);
  EXPECT_EQ(r.pos(), 3);
  EXPECT_EQ(r.ReadUInt(8), 0u);
  EXPECT_EQ(r.pos(), 11);
}

TEST_F(RBinReaderTest, EveryBadReadThrowsAndLeavesThePosition) {
  RBinReader r = Open({1, 2, 3});
  struct Case {
    const char* what;
    int32_t pos;
    std::function<void(RBinReader&)> read;
  };
  const Case cases[] = {
      {"int past the end", 0, [](RBinReader& x) { x.ReadInt(4); }},
      {"float past the end", 1, [](RBinReader& x) { x.ReadFloat(); }},
      {"int64 past the end", 0, [](RBinReader& x) { x.ReadInt64(); }},
      {"string past the end", 2, [](RBinReader& x) { x.ReadString(2); }},
      {"negative string size", 0, [](RBinReader& x) { x.ReadString(-1); }},
      {"negative position", -1, [](RBinReader& x) { x.ReadInt(1); }},
      {"position near the 32-bit limit", 2147483646, [](RBinReader& x) { x.ReadInt(4); }},
      {"huge string at the limit", 2147483647, [](RBinReader& x) { x.ReadString(2147483647); }},
  };
  for (const Case& c : cases) {
    r.SetCurPos(c.pos);
    EXPECT_THROW(c.read(r), std::runtime_error) << c.what;
    EXPECT_EQ(r.pos(), c.pos) << c.what;
  }
  r.Close();
  EXPECT_THROW(r.ReadInt(1), std::runtime_error);
  EXPECT_THROW(r.ReadString(0), std::runtime_error);
  EXPECT_EQ(r.pos(), 0);
}

TEST_F(RBinReaderTest, OpenAnswersWhetherDataWasFound) {
  engine::ScopedLogCapture log;
  RBinReader r;
  EXPECT_FALSE(r.Open("missing.rbin"));
  EXPECT_THROW(r.ReadInt(1), std::runtime_error);
  EXPECT_FALSE(r.Open("../outside.rbin"));
  data.Write("Resources/tables/a.rbin", std::string("\x07", 1));
  EXPECT_TRUE(r.Open("tables/a.rbin"));
  EXPECT_EQ(r.ReadInt(1), 7);
}

}  // namespace
