// TCP sockets on loopback: connects (done, refused, timed out, cancelled), whole sends,
// reads, and the shutdown that wakes a blocked reader.
#include "engine/net/TcpSocket.h"

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/AsyncConnect.h"
#include "engine/net/testing/TestGameServer.h"
#include "engine/net/testing/WaitUntil.h"

namespace engine::net {
namespace {

using testing::TestGameServer;
using testing::WaitUntil;

NetAddress Loopback(const char* host, std::uint16_t port) {
  return NetAddress::ParseLiteral(host)->WithPort(port);
}

// A port on which nothing listens: bound once, then released.
std::uint16_t DeadPort(const char* host) {
  auto s = TcpSocket::Create(NetAddress::ParseLiteral(host)->family());
  // Port 0 lets the kernel pick a free port, which LocalAddress reads back after the bind.
  const NetAddress any = Loopback(host, 0);
  EXPECT_EQ(bind(s->fd(), any.data(), any.length()), 0);
  return s->LocalAddress()->port();
}

// The parameter is a loopback address literal; it chooses both the server's address and the client
// socket's family, so each TEST_P body runs once over IPv4 and once over IPv6.
class TcpSocketTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TcpSocketTest, ConnectsSendsAndReads) {
  TestGameServer server(GetParam());
  auto socket = TcpSocket::Create(NetAddress::ParseLiteral(GetParam())->family());
  ASSERT_TRUE(socket);
  ASSERT_EQ(socket->Connect(Loopback(GetParam(), server.port()), std::chrono::seconds(10)), 0);
  EXPECT_TRUE(socket->IsConnected());
  ASSERT_TRUE(server.WaitForClients(1));

  int error = -1;
  const std::string big(300000, 'x');  // more than one write's worth on loopback
  EXPECT_EQ(socket->SendAll(big.data(), big.size(), &error), static_cast<long>(big.size()));
  EXPECT_EQ(error, 0);
  // SendAll returns once the kernel has taken the bytes, which may be before the server has read
  // them, so the comparison waits for the full count.
  ASSERT_TRUE(server.WaitForBytes(0, big.size()));
  EXPECT_EQ(server.Received(0), big);

  ASSERT_TRUE(server.Send(0, "pong"));
  char buffer[16];
  std::string got;
  // TCP keeps no message boundaries: "pong" may arrive as "po" and then "ng". The loop gathers
  // until four bytes are in, and the assertion inside ends it on an early close or an error.
  while (got.size() < 4) {
    const long n = socket->Recv(buffer, sizeof buffer, &error);
    ASSERT_GT(n, 0);
    got.append(buffer, n);
  }
  EXPECT_EQ(got, "pong");

  server.CloseClient(0);
  // An orderly close gives 0 with error 0, which sets it apart from a failed read (-1 and an errno
  // value).
  EXPECT_EQ(socket->Recv(buffer, sizeof buffer, &error), 0);  // end of stream
  EXPECT_EQ(error, 0);
}

TEST_P(TcpSocketTest, ConnectToADeadPortIsRefused) {
  auto socket = TcpSocket::Create(NetAddress::ParseLiteral(GetParam())->family());
  EXPECT_EQ(socket->Connect(Loopback(GetParam(), DeadPort(GetParam())), std::chrono::seconds(10)),
            ECONNREFUSED);
  EXPECT_FALSE(socket->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Loopback, TcpSocketTest, ::testing::Values("127.0.0.1", "::1"));

// A listener that never accepts and has a backlog of 0: once one connection waits in its
// queue, further connects stay pending (their SYNs are dropped).
class FullBacklog {
 public:
  FullBacklog() {
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    const NetAddress any = Loopback("127.0.0.1", 0);
    bind(m_fd, any.data(), any.length());
    listen(m_fd, 0);
    // The adopted socket owns a duplicate of the descriptor, so when this temporary goes away the
    // listener itself stays open.
    m_port = TcpSocket::Adopt(dup(m_fd))->LocalAddress()->port();
    // Fill the queue: a backlog of 0 still takes one connection.
    auto s = TcpSocket::Create(AF_INET);
    // endpoint() is built from m_port, so this connect has to follow the port lookup above.
    EXPECT_EQ(s->Connect(endpoint(), std::chrono::seconds(10)), 0);
    // Holding the client here keeps its connection open as long as the listener object lives.
    m_queued.push_back(s);
  }
  ~FullBacklog() { close(m_fd); }
  NetAddress endpoint() const { return Loopback("127.0.0.1", m_port); }

 private:
  int m_fd = -1;
  std::uint16_t m_port = 0;
  std::vector<std::shared_ptr<TcpSocket>> m_queued;
};

TEST(TcpSocketConnectTest, PendingConnectTimesOut) {
  FullBacklog listener;
  auto socket = TcpSocket::Create(AF_INET);
  // A dropped SYN brings no refusal back, so the 100 ms limit is what ends this connect.
  EXPECT_EQ(socket->Connect(listener.endpoint(), std::chrono::milliseconds(100)), ETIMEDOUT);
}

TEST(TcpSocketConnectTest, ShutdownCancelsAPendingAsyncConnect) {
  FullBacklog listener;
  auto socket = TcpSocket::Create(AF_INET);
  std::atomic<int> result{-1};
  // The 60 second limit is far longer than the test should take, so ECANCELED shows that Shutdown
  // ended the wait. Shutdown may run before or after the worker starts waiting; the expected
  // result is the same.
  AsyncConnect connect(socket, listener.endpoint(), std::chrono::seconds(60),
                       [&](int error) { result.store(error); });
  socket->Shutdown();
  connect.Join();
  EXPECT_EQ(result.load(), ECANCELED);
}

TEST(TcpSocketConnectTest, AsyncConnectReportsOnItsWorker) {
  TestGameServer server("127.0.0.1");
  auto socket = TcpSocket::Create(AF_INET);
  std::atomic<int> result{-1};
  // A plain variable is enough here: the worker writes it before it ends, and the test reads it
  // after Join.
  std::thread::id worker;
  AsyncConnect connect(socket, Loopback("127.0.0.1", server.port()), std::chrono::seconds(10),
                       [&](int error) {
                         worker = std::this_thread::get_id();
                         result.store(error);
                       });
  connect.Join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(TcpSocketConnectTest, ShutdownWakesABlockedReaderAndSendsFailWithoutSigpipe) {
  TestGameServer server("127.0.0.1");
  auto socket = TcpSocket::Create(AF_INET);
  ASSERT_EQ(socket->Connect(Loopback("127.0.0.1", server.port()), std::chrono::seconds(10)), 0);
  // Starts at 1 so that the 0 expected below must have been stored by the reader.
  std::atomic<long> read_result{1};
  std::atomic<bool> reading{false};
  std::thread reader([&] {
    char c;
    int error = 0;
    reading.store(true);
    read_result.store(socket->Recv(&c, 1, &error));
  });
  // The flag is raised just before Recv, so Shutdown may still come slightly ahead of the blocking
  // read. A read on a socket already shut down also returns 0, so either order passes.
  ASSERT_TRUE(WaitUntil([&] { return reading.load(); }));
  socket->Shutdown();
  reader.join();
  EXPECT_EQ(read_result.load(), 0);

  int error = 0;
  EXPECT_EQ(socket->SendAll("x", 1, &error), -1);  // would raise SIGPIPE without MSG_NOSIGNAL
  EXPECT_EQ(error, EPIPE);
  // Close needs the socket to itself, which holds here because the reader was joined above.
  socket->Close();
  EXPECT_EQ(socket->fd(), -1);
}

TEST(TcpSocketConnectTest, ErrorNames) {
  EXPECT_EQ(SocketErrorName(0), "Success");
  EXPECT_EQ(SocketErrorName(ECONNRESET), "ECONNRESET");
  EXPECT_EQ(SocketErrorName(ENODATA), "ENODATA");
}

}  // namespace
}  // namespace engine::net
