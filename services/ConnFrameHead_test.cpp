// Frames byte for byte: the header codec and the frame-body layout.
#include "services/ConnFrameHead.h"

#include <vector>

#include <gtest/gtest.h>

#include "services/NetBizMsg.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A whole frame as the send path lays it out.
Bytes Frame(std::uint16_t cmd, std::int32_t seqid, const Bytes& head, const Bytes& body) {
  ConnFrameHead h;
  h.cmd = cmd;
  h.magic = ConnFrameHead::kMagic;
  h.seqid = seqid;
  h.bodylen = static_cast<std::int32_t>(NetBizMsg::ByteSize(head, body));
  Bytes frame(ConnFrameHead::ByteSize + h.bodylen, 0);
  h.Pack(frame);
  NetBizMsg::Pack(frame, ConnFrameHead::ByteSize, head, body);
  return frame;
}

TEST(ConnFrameHeadTest, FramesMatchTheWireLayout) {
  EXPECT_EQ(ConnFrameHead::ByteSize, 20);
  EXPECT_EQ(Frame(2, 1, {0x61, 0x62}, {0x01, 0x02, 0x03}),
            (Bytes{0x00, 0x00, 0x02, 0x00, 0x06, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12, 0x01,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x61, 0x62, 0x01, 0x02, 0x03}));

  const Bytes empty = Frame(2, 1, {}, {});
  ASSERT_EQ(empty.size(), 21u);
  EXPECT_EQ(empty[4], 1);  // bodylen 1
  EXPECT_EQ(empty.back(), 0x00);

  const Bytes wrapped = Frame(2, 0x7FFFFFFE, {}, {});
  EXPECT_EQ(Bytes(wrapped.begin() + 12, wrapped.begin() + 16), (Bytes{0xFE, 0xFF, 0xFF, 0x7F}));

  const Bytes high = Frame(40000, 1, {}, {});
  EXPECT_EQ(high[2], 0x40);
  EXPECT_EQ(high[3], 0x9C);
}

TEST(ConnFrameHeadTest, PackLeavesTheReservedBytesAlone) {
  Bytes buffer(20, 0xAA);
  ConnFrameHead h;
  h.reserved = 0x01020304;
  h.Pack(buffer);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 16), Bytes(16, 0));  // a fresh header is 0
  EXPECT_EQ(Bytes(buffer.begin() + 16, buffer.end()), Bytes(4, 0xAA));
}

TEST(ConnFrameHeadTest, UnpackNeedsTwentyBytesAndAcceptsAnyMagic) {
  ConnFrameHead h;
  h.cmd = 9;
  EXPECT_EQ(h.Unpack(Bytes(19, 0xFF)), -1);
  EXPECT_EQ(h.cmd, 9);  // unchanged

  const Bytes wire{0xFF, 0xFF, 0x40, 0x9C, 0xF0, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,
                   0xFE, 0xFF, 0xFF, 0x7F, 0x11, 0x22, 0x33, 0x44};
  h.reserved = 5;
  ASSERT_EQ(h.Unpack(wire), 0);
  EXPECT_EQ(h.flag, 0xFFFF);
  EXPECT_EQ(h.cmd, 40000);
  EXPECT_EQ(h.bodylen, -16);
  EXPECT_EQ(static_cast<std::uint32_t>(h.magic), 0xDEADBEEFu);
  EXPECT_EQ(h.seqid, 0x7FFFFFFE);
  EXPECT_EQ(h.reserved, 5);  // not read
}

TEST(NetBizMsgTest, UnpackSplitsHeadAndBody) {
  struct Case {
    Bytes frame_body;
    Bytes head;
    Bytes body;
  };
  Bytes long_head(256, 0x07);
  long_head[0] = 0xFF;  // 255 head bytes follow
  const Case cases[] = {
      {{0x00}, {}, {}},
      {{0x02, 0x61, 0x62, 0x01, 0x02, 0x03}, {0x61, 0x62}, {0x01, 0x02, 0x03}},
      {{0x00, 0x09}, {}, {0x09}},
      {{0x01, 0x09}, {0x09}, {}},
      {long_head, Bytes(255, 0x07), {}},
  };
  for (const Case& c : cases) {
    Bytes head{1}, body{2};
    ASSERT_EQ(NetBizMsg::Unpack(c.frame_body, head, body), 0);
    EXPECT_EQ(head, c.head);
    EXPECT_EQ(body, c.body);
  }
}

TEST(NetBizMsgTest, BodiesShorterThanTheirHeadAreRefused) {
  for (const Bytes& bad : {Bytes{}, Bytes{0x02, 0x61}, Bytes{0xFF}, Bytes(255, 0xFF)}) {
    Bytes head{1}, body{2};
    EXPECT_EQ(NetBizMsg::Unpack(bad, head, body), -1) << bad.size();
    EXPECT_EQ(head, Bytes{1});
    EXPECT_EQ(body, Bytes{2});
  }
}

TEST(NetBizMsgTest, PackWritesAtTheOffset) {
  Bytes buffer(8, 0xEE);
  NetBizMsg::Pack(buffer, 2, Bytes{0x61}, Bytes{0x01, 0x02});
  EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE, 0x01, 0x61, 0x01, 0x02, 0xEE, 0xEE}));
  EXPECT_EQ(NetBizMsg::ByteSize(Bytes(255), Bytes(1000)), 1256u);
}

}  // namespace
