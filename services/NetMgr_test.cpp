// One game-server connection end to end on loopback, IPv4 and IPv6: resolving, the connect
// and its callback, messages both ways, the full send ring, and closing.
#include "services/NetMgr.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/net/NetAddress.h"
#include "engine/net/testing/TestGameServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "services/NetBizMsg.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::LogLevel;
using engine::ScopedLogCapture;
using engine::net::NetAddress;
using engine::net::TcpSocket;
using engine::net::testing::TestGameServer;
using engine::net::testing::WaitUntil;

// What the connect callback saw, written on the connect worker.
struct ConnectResult {
  std::atomic<int> calls{0};
  std::atomic<bool> connected{false};
  std::atomic<bool> on_main_thread{false};
  // Call it on the test's main thread: it notes the current thread id, which the callback later
  // compares with its own.
  NetMgr::ConnectCallback Callback() {
    const std::thread::id main = std::this_thread::get_id();
    return [this, main](bool ok) {
      on_main_thread.store(std::this_thread::get_id() == main);
      connected.store(ok);
      // Raised last, so a test that has seen calls reach 1 can rely on the other two values.
      calls.fetch_add(1);
    };
  }
};

// Binding to port 0 lets the system pick a free port. The socket never listens, so a connect to
// that port is refused.
std::uint16_t DeadPort(const char* host) {
  auto s = TcpSocket::Create(NetAddress::ParseLiteral(host)->family());
  const NetAddress any = NetAddress::ParseLiteral(host)->WithPort(0);
  EXPECT_EQ(bind(s->fd(), any.data(), any.length()), 0);
  return s->LocalAddress()->port();
}

// The parameter is a loopback address; each TEST_P runs once for IPv4 and once for IPv6.
class NetMgrTest : public ::testing::TestWithParam<const char*> {
 protected:
  const char* host() const { return GetParam(); }
};

TEST_P(NetMgrTest, ConnectsWithoutALookupAndEchoesMessages) {
  TestGameServer server(host(), TestGameServer::Mode::kEcho);
  NetMgr mgr;
  ConnectResult result;
  // StartConnect passes a literal through ParseLiteral and then Resolve, and neither may count as
  // a resolver lookup.
  const int lookups = NetAddress::ResolverLookups();
  ASSERT_EQ(mgr.StartConnect(host(), server.port(), result.Callback()), 0);
  EXPECT_EQ(NetAddress::ResolverLookups(), lookups);
  EXPECT_EQ(mgr.socket()->family(), NetAddress::ParseLiteral(host())->IsV6() ? AF_INET6 : AF_INET);
  ASSERT_TRUE(WaitUntil([&] { return result.calls.load() == 1; }));
  EXPECT_TRUE(result.connected.load());
  EXPECT_FALSE(result.on_main_thread.load());
  EXPECT_TRUE(mgr.IsConnected());

  ASSERT_EQ(mgr.SendMessage(2, {0x61, 0x62}, {0x01, 0x02, 0x03}), 0);
  // 40000 is above the signed 16-bit range; read as signed it would come back as -25536.
  ASSERT_EQ(mgr.SendMessage(40000, {}, Bytes(3000, 0x5A)), 0);
  // Kept outside the wait, as the two echoes may arrive in different rounds of it.
  std::vector<std::pair<std::int32_t, Bytes>> got;
  ASSERT_TRUE(WaitUntil([&] {
    std::int32_t cmd = 0;
    Bytes msg;
    while (mgr.RecvMessage(cmd, msg) == 0) got.emplace_back(cmd, msg);
    return got.size() >= 2;
  }));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, 2);
  Bytes head, body;
  ASSERT_EQ(NetBizMsg::Unpack(got[0].second, head, body), 0);
  EXPECT_EQ(head, (Bytes{0x61, 0x62}));
  EXPECT_EQ(body, (Bytes{0x01, 0x02, 0x03}));
  EXPECT_EQ(got[1].first, 40000);  // received as the positive command
  // The length byte, no head and 3000 body bytes.
  EXPECT_EQ(got[1].second.size(), 3001u);

  mgr.Disconnect();
  EXPECT_FALSE(mgr.IsConnected());
  EXPECT_EQ(mgr.SendMessage(2, {}, {}), -1);
  EXPECT_EQ(mgr.socket(), nullptr);
  // Closing must not call the callback a second time.
  EXPECT_EQ(result.calls.load(), 1);
}

TEST_P(NetMgrTest, ConnectToADeadPortReportsFalse) {
  NetMgr mgr;
  ConnectResult result;
  EXPECT_EQ(mgr.SendMessage(2, {}, {}), -1);  // before any connect
  // Still 0: the connect was started, and its failure arrives later through the callback.
  ASSERT_EQ(mgr.StartConnect(host(), DeadPort(host()), result.Callback()), 0);
  ASSERT_TRUE(WaitUntil([&] { return result.calls.load() == 1; }));
  EXPECT_FALSE(result.connected.load());
  EXPECT_FALSE(mgr.IsConnected());
  EXPECT_EQ(mgr.netThread(), nullptr);
  EXPECT_EQ(mgr.SendMessage(2, {}, {}), -1);
  std::int32_t cmd = 0;
  Bytes msg;
  EXPECT_EQ(mgr.RecvMessage(cmd, msg), -1);
}

TEST_P(NetMgrTest, FramesReceivedBeforeTheEndStayReadable) {
  TestGameServer server(host());
  NetMgr mgr;
  ConnectResult result;
  ASSERT_EQ(mgr.StartConnect(host(), server.port(), result.Callback()), 0);
  ASSERT_TRUE(server.WaitForClients(1));
  ASSERT_TRUE(WaitUntil([&] { return result.calls.load() == 1; }));
  // The explicit length of 22 is needed because the text holds zero bytes, and a string built
  // without it would end at the first. The last two bytes are the frame body, behind 20 bytes of
  // header.
  const std::string frame("\x00\x00\x01\x00\x02\x00\x00\x00\x78\x56\x34\x12\x09\x00\x00\x00"
                          "\x00\x00\x00\x00\x00\x07",
                          22);
  ASSERT_TRUE(server.Send(0, frame + frame));
  server.CloseClient(0);
  // The receive loop has ended here, so both frames are in the ring before the test goes on.
  ASSERT_TRUE(WaitUntil([&] { return !mgr.IsConnected(); }));
  // The peer closed: sending reports the failure, however often it is tried.
  EXPECT_EQ(mgr.SendMessage(2, {}, {0x01}), -1);
  EXPECT_EQ(mgr.SendMessage(2, {}, {0x01}), -1);
  // Drops the socket but not the NetThread, whose ring the loop below empties.
  mgr.Disconnect();
  std::int32_t cmd = 0;
  Bytes msg;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(mgr.RecvMessage(cmd, msg), 0);
    EXPECT_EQ(cmd, 1);
    // RecvMessage does not split the frame body: the head length byte 0 is still in front of the
    // 7.
    EXPECT_EQ(msg, (Bytes{0x00, 0x07}));
  }
  EXPECT_EQ(mgr.RecvMessage(cmd, msg), -1);
}

INSTANTIATE_TEST_SUITE_P(Loopback, NetMgrTest, ::testing::Values("127.0.0.1", "::1"));

TEST(NetMgrResolveTest, HostTextBecomesAnAddress) {
  EXPECT_EQ(NetMgr::hostName2ip("127.0.0.1"), "127.0.0.1");
  // A literal is parsed and printed again, so a long spelling comes back in its short form.
  EXPECT_EQ(NetMgr::hostName2ip("0:0::1"), "::1");
  const std::string local = NetMgr::hostName2ip("localhost");
  // Which address comes first depends on how the system is set up.
  EXPECT_TRUE(local == "127.0.0.1" || local == "::1") << local;
  // A try block instead of EXPECT_THROW, because the message is compared as well.
  try {
    NetMgr::hostName2ip("");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "IP Address Error");
  }
}

TEST(NetMgrResolveTest, BadHostOrPortIsAnErrorWithoutSocketOrCallback) {
  NetMgr mgr;
  ConnectResult result;
  EXPECT_THROW(mgr.StartConnect("", 9000, result.Callback()), std::runtime_error);
  // Resolving failed before a socket was created, so there is nothing to close.
  EXPECT_EQ(mgr.socket(), nullptr);
  // The nearest values on either side of 1-65535, and a negative one.
  for (int port : {0, -1, 65536}) {
    EXPECT_THROW(mgr.StartConnect("127.0.0.1", port, result.Callback()), std::invalid_argument);
  }
  EXPECT_EQ(mgr.socket(), nullptr);
  EXPECT_EQ(result.calls.load(), 0);
}

TEST(NetMgrSendTest, FullSendRingRefusesThe256thMessage) {
  // The server never reads: one frame far larger than the socket buffers keeps the send
  // thread blocked in its write, so nothing more leaves the ring.
  TestGameServer server("127.0.0.1", TestGameServer::Mode::kNoRead);
  NetMgr mgr;
  ConnectResult result;
  ASSERT_EQ(mgr.StartConnect("127.0.0.1", server.port(), result.Callback()), 0);
  ASSERT_TRUE(WaitUntil([&] { return result.calls.load() == 1; }));
  // 15 MiB stays below the 16 MiB cap on a frame body, so the message is accepted.
  ASSERT_EQ(mgr.SendMessage(2, {}, Bytes(15 * 1024 * 1024, 1)), 0);
  // Waits until the send thread has taken the big message out; before that it would fill one of
  // the slots counted below.
  ASSERT_TRUE(WaitUntil([&] { return mgr.netThread()->sendQ().Count() == 0; }));
  for (int i = 0; i < 255; ++i) ASSERT_EQ(mgr.SendMessage(2, {0x01}, {0x02}), 0) << i;
  EXPECT_EQ(mgr.SendMessage(2, {0x01}, {0x02}), -1);
  mgr.Disconnect();  // wakes the blocked write
  // The NetThread outlives Disconnect, and its threads are joined, so the flag is final.
  EXPECT_TRUE(mgr.netThread()->sendLoopEnded());
}

TEST(NetMgrSendTest, MessagesThatCannotBeFramedAreRefused) {
  TestGameServer server("127.0.0.1");
  NetMgr mgr;
  ConnectResult result;
  ASSERT_EQ(mgr.StartConnect("127.0.0.1", server.port(), result.Callback()), 0);
  ASSERT_TRUE(WaitUntil([&] { return result.calls.load() == 1; }));
  ScopedLogCapture log;
  EXPECT_EQ(mgr.SendMessage(2, Bytes(256), {}), -1);
  // 1 length byte + 16777216 body bytes = 16777217.
  EXPECT_EQ(mgr.SendMessage(2, {}, Bytes(16 * 1024 * 1024)), -1);  // 1 byte over the cap
  // 1 + 255 + (16777216 - 256) = 16777216, exactly the cap, with the longest head allowed.
  EXPECT_EQ(mgr.SendMessage(2, Bytes(255), Bytes(16 * 1024 * 1024 - 256)), 0);  // at the cap
  mgr.Disconnect();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "head longer than 255 bytes: 256"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "frame body too large: 16777217"));
}

// A listener that never accepts, with its one-connection queue filled: connects hang.
TEST(NetMgrCloseTest, DisconnectDuringAPendingConnectReportsNothing) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const NetAddress any = NetAddress::ParseLiteral("127.0.0.1")->WithPort(0);
  ASSERT_EQ(bind(fd, any.data(), any.length()), 0);
  ASSERT_EQ(listen(fd, 0), 0);
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  // The listener was bound to port 0, so the port the system chose has to be read back.
  getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
  const auto port = NetAddress::FromSockaddr(reinterpret_cast<sockaddr*>(&storage), length)->port();
  auto queued = TcpSocket::Create(AF_INET);
  ASSERT_EQ(queued->Connect(NetAddress::ParseLiteral("127.0.0.1")->WithPort(port),
                            std::chrono::seconds(10)),
            0);

  NetMgr mgr;
  ConnectResult result;
  ASSERT_EQ(mgr.StartConnect("127.0.0.1", port, result.Callback()), 0);
  mgr.Disconnect();  // joins the connect worker
  // Disconnect clears m_socket before it joins the worker, so ConnectCb sees that its connection
  // is gone and returns without a callback or a NetThread.
  EXPECT_EQ(result.calls.load(), 0);
  EXPECT_EQ(mgr.netThread(), nullptr);

  // A connect that times out reports false.
  mgr.SetConnectTimeout(std::chrono::milliseconds(50));
  // The same object connects again after a Disconnect, this time with the 50 ms limit.
  ASSERT_EQ(mgr.StartConnect("127.0.0.1", port, result.Callback()), 0);
  ASSERT_TRUE(WaitUntil([&] { return result.calls.load() == 1; }));
  EXPECT_FALSE(result.connected.load());
  close(fd);
}

TEST(NetMgrCloseTest, ASecondConnectReplacesTheFirst) {
  TestGameServer server("127.0.0.1", TestGameServer::Mode::kEcho);
  NetMgr mgr;
  ConnectResult first, second;
  ASSERT_EQ(mgr.StartConnect("127.0.0.1", server.port(), first.Callback()), 0);
  ASSERT_EQ(mgr.StartConnect("127.0.0.1", server.port(), second.Callback()), 0);
  ASSERT_TRUE(WaitUntil([&] { return second.calls.load() == 1; }));
  // The first connect may have completed before the second call closed it, so 0 and 1 are both
  // right.
  EXPECT_LE(first.calls.load(), 1);
  // Only the second connection is left to carry this message and its echo.
  ASSERT_EQ(mgr.SendMessage(2, {}, {0x01}), 0);
  std::int32_t cmd = 0;
  Bytes msg;
  ASSERT_TRUE(WaitUntil([&] { return mgr.RecvMessage(cmd, msg) == 0; }));
  EXPECT_EQ(msg, (Bytes{0x00, 0x01}));
}

}  // namespace
