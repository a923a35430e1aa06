// The connection worker on a real loopback connection: framing and numbering of sends,
// assembly of received frames, the ends of both loops and their log lines.
#include "services/NetThread.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/testing/TestGameServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "services/ConnConfig.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::LogLevel;
using engine::ScopedLogCapture;
using engine::net::NetAddress;
using engine::net::TcpSocket;
using engine::net::testing::TestGameServer;
using engine::net::testing::WaitUntil;
using ::testing::MatchesRegex;

// -- Frames read and written by hand, apart from the codec under test ---------------

struct WireFrame {
  // Offsets in the 20-byte header: flag at 0, cmd at 2, bodylen at 4, magic at 8, seqid at 12. The
  // four bytes at 16 stay raw, so a test can compare them with zeros.
  std::uint16_t flag, cmd;
  std::int32_t bodylen, magic, seqid;
  std::string reserved;
  std::string body;
};

// Little-endian read; the caller makes sure four bytes exist at the offset. The cast through
// unsigned char matters: where char is signed, a byte such as 0xFF would otherwise spread ones
// over the higher bytes of v.
std::uint32_t Le32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

// Stops at the first incomplete frame, so it can be run again and again on a stream that is still
// growing and returns just the whole frames so far.
std::vector<WireFrame> ParseFrames(const std::string& s) {
  std::vector<WireFrame> frames;
  std::size_t at = 0;
  while (at + 20 <= s.size()) {
    WireFrame f;
    // Two 16-bit fields share the first word, flag in the low half: bytes 00 00 02 00 read as
    // 0x00020000, which gives flag 0 and cmd 2.
    f.flag = static_cast<std::uint16_t>(Le32(s, at) & 0xFFFF);
    f.cmd = static_cast<std::uint16_t>(Le32(s, at) >> 16);
    f.bodylen = static_cast<std::int32_t>(Le32(s, at + 4));
    f.magic = static_cast<std::int32_t>(Le32(s, at + 8));
    f.seqid = static_cast<std::int32_t>(Le32(s, at + 12));
    f.reserved = s.substr(at + 16, 4);
    // The sign test has to come first: in the sum a negative length would be converted to an
    // unsigned value and wrap.
    if (f.bodylen < 1 || at + 20 + f.bodylen > s.size()) break;
    f.body = s.substr(at + 20, f.bodylen);
    frames.push_back(f);
    at += 20 + f.bodylen;
  }
  return frames;
}

// The low bytes of v, lowest first: 40000 is 0x9C40, so Le(40000, 2) gives 40 9C.
std::string Le(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A server frame: header with the given bodylen, then the body bytes.
std::string ServerFrame(std::uint16_t cmd, const std::string& frame_body) {
  // RecvLoop acts on cmd and bodylen alone, so the sequence number 7 is an arbitrary filler.
  return Le(0, 2) + Le(cmd, 2) + Le(static_cast<std::uint32_t>(frame_body.size()), 4) +
         Le(0x12345678, 4) + Le(7, 4) + Le(0, 4) + frame_body;
}

// A bare 20-byte header (2 + 2 + 4 + 12) whose length need not match anything that follows. The
// cast keeps the bit pattern, so INT_MIN goes out as 00 00 00 80.
std::string Head(std::int32_t bodylen) {
  return Le(0, 2) + Le(2, 2) + Le(static_cast<std::uint32_t>(bodylen), 4) + std::string(12, '\0');
}

// -- Fixture: a client socket connected to a test game server ------------------------

class NetThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_socket = TcpSocket::Create(AF_INET);
    ASSERT_EQ(m_socket->Connect(NetAddress::ParseLiteral("127.0.0.1")->WithPort(m_server.port()),
                                std::chrono::seconds(10)),
              0);
    // The tests address this connection as client 0, so the server must have accepted it before a
    // test body starts.
    ASSERT_TRUE(m_server.WaitForClients(1));
  }
  // Closing in the documented order; joins both threads.
  void Close(NetThread& worker) {
    // Stop by itself cannot end a receive thread blocked in a read; the shutdown makes that read
    // return. Joining before it could wait forever.
    worker.Stop();
    m_socket->Shutdown();
    worker.Join();
  }
  // Parses the whole received stream anew on each poll. The result of the wait is dropped, so
  // callers must check the size before they index the frames.
  std::vector<WireFrame> WaitForFrames(std::size_t count) {
    std::vector<WireFrame> frames;
    WaitUntil([&] {
      frames = ParseFrames(m_server.Received(0));
      return frames.size() >= count;
    });
    return frames;
  }

  ScopedLogCapture m_log;  // before the worker: it logs from its first instant
  TestGameServer m_server{"127.0.0.1"};
  // Shared with the worker, which holds its own reference; the fixture keeps this one to shut the
  // socket down in Close.
  std::shared_ptr<TcpSocket> m_socket;
};

TEST_F(NetThreadTest, FirstFrameIsNumberedOneAndLaidOutByteForByte) {
  NetThread worker(m_socket);
  ASSERT_TRUE(worker.Send(SendMsg(2, {0x61, 0x62}, {0x01, 0x02, 0x03})));
  ASSERT_TRUE(m_server.WaitForBytes(0, 26));
  // 20 header bytes and a body of 6: the head length 2, two head bytes and three body bytes. The
  // explicit length 26 is needed because the literal contains zero bytes, at which a plain
  // conversion would stop.
  EXPECT_EQ(m_server.Received(0),
            std::string("\x00\x00\x02\x00\x06\x00\x00\x00\x78\x56\x34\x12\x01\x00\x00\x00"
                        "\x00\x00\x00\x00\x02\x61\x62\x01\x02\x03",
                        26));
  Close(worker);
}

TEST_F(NetThreadTest, NumbersWrapToZeroAfterTheLargest) {
  EXPECT_EQ(NetThread::NextSeqId(0), 1);
  EXPECT_EQ(NetThread::NextSeqId(0x7FFFFFFD), 0x7FFFFFFE);
  EXPECT_EQ(NetThread::NextSeqId(0x7FFFFFFE), 0);

  NetThread worker(m_socket, 0x7FFFFFFD);
  // An empty message still has a body of one byte, the head length 0, so bodylen is 1 and
  // ParseFrames accepts it.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(worker.Send(SendMsg(2, {}, {})));
  auto frames = WaitForFrames(3);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].seqid, 0x7FFFFFFE);
  EXPECT_EQ(frames[1].seqid, 0);
  EXPECT_EQ(frames[2].seqid, 1);
  Close(worker);
}

TEST_F(NetThreadTest, CommandsKeepTheirLowSixteenBits) {
  NetThread worker(m_socket);
  // 65537 is 0x10001 and is cut to 1; -1 has all bits set and is cut to 0xFFFF.
  for (std::int32_t cmd : {1, 40000, 65537, -1}) ASSERT_TRUE(worker.Send(SendMsg(cmd, {}, {})));
  auto frames = WaitForFrames(4);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].cmd, 1);
  EXPECT_EQ(frames[1].cmd, 40000);
  EXPECT_EQ(frames[2].cmd, 1);
  EXPECT_EQ(frames[3].cmd, 0xFFFF);
  for (const WireFrame& f : frames) {
    EXPECT_EQ(f.flag, 0);
    EXPECT_EQ(f.magic, 0x12345678);
  }
  Close(worker);
}

TEST_F(NetThreadTest, SendBufferGrowsToTheLargestFrameAndKeepsReservedZero) {
  NetThread worker(m_socket);
  // The size reads 0 until the send thread has allocated its buffer, so the initial 1024 has to be
  // waited for, and before the first send, which would replace it.
  ASSERT_TRUE(WaitUntil([&] { return worker.sendBufferSize() == 1024; }));
  // Frame lengths 20 + 1 + head + body: 5,000, then 3,000, then 26.
  ASSERT_TRUE(worker.Send(SendMsg(2, Bytes(100, 0x11), Bytes(4879, 0x22))));
  // 20 + 1 + 255 + 2724 = 3000 bytes, with the longest head that the single length byte can
  // express. It fits the 5,000-byte buffer, which is reused with the first frame's bytes still in
  // it.
  ASSERT_TRUE(worker.Send(SendMsg(2, Bytes(255, 0x33), Bytes(2724, 0x44))));
  ASSERT_TRUE(worker.Send(SendMsg(2, {0x61, 0x62}, {0x01, 0x02, 0x03})));
  auto frames = WaitForFrames(3);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(worker.sendBufferSize(), 5000u);
  EXPECT_EQ(frames[0].bodylen, 4980);
  EXPECT_EQ(frames[1].bodylen, 2980);
  EXPECT_EQ(frames[2].body, std::string("\x02\x61\x62\x01\x02\x03", 6));
  for (const WireFrame& f : frames) EXPECT_EQ(f.reserved, std::string(4, '\0'));
  EXPECT_EQ(frames[1].body[0], '\xFF');  // 255 as the head length byte
  Close(worker);
}

TEST_F(NetThreadTest, AssemblesAHeaderSentInPieces) {
  NetThread worker(m_socket);
  const std::string frame = ServerFrame(40000, std::string("\x01\x61\x62", 3));
  // The cuts fall inside fields: byte 7 is within bodylen and byte 14 within seqid. The last piece
  // is the three-byte body.
  ASSERT_TRUE(m_server.Send(0, frame.substr(0, 7)));
  ASSERT_TRUE(m_server.Send(0, frame.substr(7, 7)));
  ASSERT_TRUE(m_server.Send(0, frame.substr(14, 6)));
  ASSERT_TRUE(m_server.Send(0, frame.substr(20)));
  ASSERT_TRUE(WaitUntil([&] { return worker.recvQ().Count() == 1; }));
  auto msg = worker.Recv();
  ASSERT_TRUE(msg.has_value());
  EXPECT_EQ(msg->cmd, 40000);
  EXPECT_EQ(msg->msg, (Bytes{0x01, 0x61, 0x62}));
  EXPECT_TRUE(worker.isConnected());
  Close(worker);
}

TEST_F(NetThreadTest, PeerClosingEndsTheReceiveLoopAndKeepsItsFrames) {
  NetThread worker(m_socket);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(m_server.Send(0, ServerFrame(2, std::string(1, '\0') + char('a' + i))));
  m_server.CloseClient(0);
  // The receive thread clears this flag after its last push, so once it reads false every frame it
  // took is already in the ring. Recv does not look at the flag and still hands them out.
  ASSERT_TRUE(WaitUntil([&] { return !worker.isConnected(); }));
  for (int i = 0; i < 3; ++i) {
    auto msg = worker.Recv();
    ASSERT_TRUE(msg.has_value());
    EXPECT_EQ(msg->msg, (Bytes{0x00, static_cast<std::uint8_t>('a' + i)}));
  }
  EXPECT_FALSE(worker.Recv().has_value());
  Close(worker);
}

class NetThreadBadLengthTest : public NetThreadTest,
                               public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(NetThreadBadLengthTest, EndsTheReceiveLoop) {
  NetThread worker(m_socket);
  ASSERT_TRUE(m_server.Send(0, ServerFrame(2, std::string(1, '\0'))));
  // No body follows: the loop must judge the length from the header alone, before it allocates or
  // reads anything.
  ASSERT_TRUE(m_server.Send(0, Head(GetParam())));
  ASSERT_TRUE(WaitUntil([&] { return !worker.isConnected(); }));
  EXPECT_TRUE(worker.Recv().has_value());  // the frame before it
  Close(worker);
  // Lengths below 1 end the loop silently, as an orderly close; an error is logged only above the
  // limit.
  EXPECT_EQ(m_log.Contains(LogLevel::Error, "frame body too large"), GetParam() > kMaxFrameBody);
}

// kMaxFrameBody + 1 is the smallest length refused as too large, and 0 the largest refused as too
// small.
INSTANTIATE_TEST_SUITE_P(Lengths, NetThreadBadLengthTest,
                         ::testing::Values(0, -1, INT_MIN, kMaxFrameBody + 1, INT_MAX));

TEST_F(NetThreadTest, FullReceiveRingHoldsFramesBackInsteadOfDroppingThem) {
  NetThread worker(m_socket);
  constexpr int kFrames = 600;
  std::string burst;
  for (int i = 0; i < kFrames; ++i) burst += ServerFrame(2, std::string(1, '\0') + Le(i, 4));
  ASSERT_TRUE(m_server.Send(0, burst));
  // The ring holds 511 frames; the other 89 of the 600 wait in the receive thread, its read buffer
  // or the socket.
  ASSERT_TRUE(WaitUntil([&] { return worker.recvQ().Count() == 511; }));
  EXPECT_TRUE(worker.isConnected());
  int next = 0;
  ASSERT_TRUE(WaitUntil([&] {
    while (auto msg = worker.Recv()) {
      // The frame's number follows the zero head length, lowest byte first: 300 is expected as
      // 0x2C, 0x01, 0, 0.
      if (msg->msg != Bytes{0x00, static_cast<std::uint8_t>(next & 0xFF),
                            static_cast<std::uint8_t>(next >> 8), 0, 0})
        return true;  // out of order: the check below fails
      ++next;
    }
    return next == kFrames;
  }));
  EXPECT_EQ(next, kFrames);
  Close(worker);
  std::vector<std::string> warnings = m_log.Lines(LogLevel::Warning);
  // The loop's told_full flag is never reset, so the warning comes at most once in a worker's
  // life, however often the ring fills.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                       "receive ring full: waiting for the game to take frames"),
            1);
}

TEST_F(NetThreadTest, FramesPastTheByteBudgetWaitInTheSocket) {
  constexpr std::size_t kBody = 4000;  // with the head-length byte: 4,001 bytes a frame
  // With a budget of 10,000, two bodies take 8,002 bytes; a third would make 12,003 and has to
  // wait.
  NetThread worker(m_socket, 0, 10000);
  constexpr int kFrames = 20;
  std::string burst;
  for (int i = 0; i < kFrames; ++i)
    burst += ServerFrame(2, std::string(1, '\0') + std::string(kBody, static_cast<char>(i)));
  ASSERT_TRUE(m_server.Send(0, burst));
  // Two frames fit the budget; the third waits, though the ring has room for 509 more.
  ASSERT_TRUE(WaitUntil([&] { return worker.recvQ().Count() == 2; }));
  // The warning shows that the receive thread has reached its budget wait, so the counts checked
  // next cannot grow until Recv is called.
  ASSERT_TRUE(WaitUntil([&] { return m_log.Contains(LogLevel::Warning, "receive ring full"); }));
  EXPECT_EQ(worker.recvQ().Count(), 2);
  EXPECT_EQ(worker.recvBytes(), 2 * (kBody + 1));
  int next = 0;
  ASSERT_TRUE(WaitUntil([&] {
    while (auto msg = worker.Recv()) {
      // Byte 0 is the head length; byte 1 is the fill value, which equals the frame's number and
      // so proves the order.
      if (msg->msg.size() != kBody + 1 || msg->msg[1] != static_cast<std::uint8_t>(next)) return true;
      ++next;
    }
    return next == kFrames;
  }));
  EXPECT_EQ(next, kFrames);
  EXPECT_EQ(worker.recvBytes(), 0u);
  Close(worker);
}

TEST_F(NetThreadTest, LogsTheStartAndEndOfBothLoops) {
  NetThread worker(m_socket);
  // One frame in: the receive loop is past its start and waits in its next read.
  ASSERT_TRUE(m_server.Send(0, ServerFrame(2, std::string(1, '\0'))));
  ASSERT_TRUE(WaitUntil([&] { return worker.recvQ().Count() == 1; }));
  Close(worker);
  // Nothing was sent, so the send loop still reports its starting values, 0 and ENODATA. The
  // receive loop's last read returned 0 at the shutdown, with error 0. The two threads log
  // independently, so the order is left open.
  EXPECT_THAT(m_log.Lines(LogLevel::Info),
              ::testing::UnorderedElementsAre(MatchesRegex("Start Send Thread, id [0-9]+"),
                                              MatchesRegex("Start Recv Thread, id [0-9]+"),
                                              MatchesRegex("End Send Thread ret: 0 error: [0-9]+ENODATA"),
                                              MatchesRegex("End Recv Thread ret: 0 error: [0-9]+Success")));
  EXPECT_TRUE(m_log.Lines(LogLevel::Error).empty());
}

TEST_F(NetThreadTest, AFailedSendEndsTheSendLoop) {
  NetThread worker(m_socket);
  m_server.CloseClient(0);
  ASSERT_TRUE(WaitUntil([&] {
    // One send is not enough: the kernel can accept a write after the peer has closed, and the
    // error shows only on a later one. Send's result is ignored because the loop's end is what
    // counts.
    worker.Send(SendMsg(2, {}, Bytes(1000, 1)));
    return worker.sendLoopEnded();
  }));
  // sendLoopEnded turns true before the end line is logged, so the threads must be joined before
  // the log is read.
  Close(worker);
  bool found = false;
  for (const std::string& line : m_log.Lines(LogLevel::Info)) {
    if (line.rfind("End Send Thread", 0) == 0) {
      found = true;
      EXPECT_THAT(line, MatchesRegex("End Send Thread ret: -1 error: [0-9]+(EPIPE|ECONNRESET)"));
    }
  }
  // Without this check the test would pass when no end line was logged at all.
  EXPECT_TRUE(found);
}

TEST_F(NetThreadTest, RecvExactOfNothingReturnsZero) {
  std::uint8_t byte = 0;
  // Starts at a value no success leaves behind, so the check below proves that error was written.
  // No read is made; one would block, as the server has sent nothing.
  int error = -1;
  EXPECT_EQ(NetThread::RecvExact(*m_socket, &byte, 0, error), 0);
  EXPECT_EQ(error, 0);
}

}  // namespace
