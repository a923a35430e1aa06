// The sample game server for `ferrule demo`.
#include "app/SampleGameServer.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <stdexcept>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/NetAddress.h"
#include "services/CONN_CMD.h"
#include "services/ConnFrameHead.h"
#include "services/NetBizMsg.h"

namespace ferrule {

namespace {

// A frame body larger than this is not one of the sample's messages.
constexpr std::int32_t kMaxBodyLength = 1 << 20;

// Accepts loopback clients and answers their framed requests with blocking sockets, one thread for
// accepting and one for each connection. A connection's thread reads a fixed-size header, then the
// body length it announces, splits the body into head and body text, and picks the reply by the
// head. Replies are built in one buffer and sent from that same thread. The counters and the
// sequence number are atomics shared by the connections, while m_mutex guards the lists of client
// descriptors and threads. Teardown depends on its order: stop accepting, wake the readers, join
// them, then close.
constexpr std::uint16_t Cmd(CONN_CMD cmd) { return static_cast<std::uint16_t>(cmd); }

// A stream socket may deliver a frame in pieces, so this loops until count bytes are in. A peer
// that closes early gives false, even with part of the data read.
bool ReadExactly(int fd, std::uint8_t* out, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = recv(fd, out + got, count - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// The span borrows the string's memory, so the string must outlive it.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

SampleGameServer::SampleGameServer(const std::string& host) {
  auto address = engine::net::NetAddress::ParseLiteral(host);
  if (!address) throw std::runtime_error("sample game server: not an address: " + host);
  m_listen_fd = socket(address->family(), SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (m_listen_fd < 0) throw std::runtime_error("sample game server: socket failed");
  // Port 0 lets the system choose a free port; getsockname below finds out which.
  const engine::net::NetAddress bind_to = address->WithPort(0);
  if (bind(m_listen_fd, bind_to.data(), bind_to.length()) != 0 || listen(m_listen_fd, 16) != 0) {
    // The reason is taken before close, which may change errno. The descriptor is closed by hand
    // because a throwing constructor never runs the destructor.
    const std::string reason = std::strerror(errno);
    close(m_listen_fd);
    throw std::runtime_error("sample game server: cannot listen on " + host + ": " + reason);
  }
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  getsockname(m_listen_fd, reinterpret_cast<sockaddr*>(&storage), &length);
  m_port = engine::net::NetAddress::FromSockaddr(reinterpret_cast<sockaddr*>(&storage), length)->port();
  // Started last, when the port is known and the members the thread uses are constructed.
  m_accept_thread = std::thread([this] { AcceptLoop(); });
}

SampleGameServer::~SampleGameServer() {
  // Shutting the listener down makes the blocked accept return; the clients' reads end too.
  shutdown(m_listen_fd, SHUT_RDWR);
  // Once the accept thread has ended, nothing can add to the client lists.
  m_accept_thread.join();
  close(m_listen_fd);
  std::lock_guard<std::mutex> lock(m_mutex);
  for (int fd : m_client_fds) shutdown(fd, SHUT_RDWR);
  // Client threads never take m_mutex, so joining them with it held cannot deadlock. Descriptors
  // are closed after the joins, so no thread reads from a number the system has given to something
  // else.
  for (std::thread& t : m_client_threads) t.join();
  for (int fd : m_client_fds) close(fd);
}

void SampleGameServer::AcceptLoop() {
  for (;;) {
    const int fd = accept4(m_listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // An interrupted call or a client that gave up while queued is no reason to stop; other
      // errors, such as the one after the destructor's shutdown, end the loop.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_client_fds.push_back(fd);
    m_client_threads.emplace_back([this, fd] { Serve(fd); });
  }
}

// Runs until the client closes, a frame is malformed or a send fails. It leaves fd open, as the
// destructor still holds that number in m_client_fds.
void SampleGameServer::Serve(int fd) {
  std::uint8_t header_bytes[ConnFrameHead::ByteSize];
  for (;;) {
    if (!ReadExactly(fd, header_bytes, sizeof header_bytes)) return;
    ConnFrameHead header;
    header.Unpack(header_bytes);
    // Checked before the cast and the allocation: a negative length would turn into a huge size.
    // The upper limit is 1048576 bytes.
    if (header.bodylen < 1 || header.bodylen > kMaxBodyLength) return;  // not a client of ours
    std::vector<std::uint8_t> frame_body(static_cast<std::size_t>(header.bodylen));
    if (!ReadExactly(fd, frame_body.data(), frame_body.size())) return;
    // The body has already been read, so skipping a frame leaves the stream at the next header.
    if (header.cmd != Cmd(CONN_CMD::START) && header.cmd != Cmd(CONN_CMD::INPROC)) continue;
    std::vector<std::uint8_t> head_bytes, body_bytes;
    if (NetBizMsg::Unpack(frame_body, head_bytes, body_bytes) != 0) return;
    const std::string head(head_bytes.begin(), head_bytes.end());
    const std::string body(body_bytes.begin(), body_bytes.end());
    bool sent = true;
    if (head == "login") {
      // Counted before the reply goes out, so a client that has its welcome is already in
      // logins().
      ++m_logins;
      sent = SendFrame(fd, Cmd(CONN_CMD::INPROC), "welcome", "hello " + body);
    } else if (head == "ping") {
      ++m_messages;
      sent = SendFrame(fd, Cmd(CONN_CMD::INPROC), "pong", body);
    } else if (head == "bye") {
      ++m_farewells;
      sent = SendFrame(fd, Cmd(CONN_CMD::STOP), "", "");
    } else {
      sent = SendFrame(fd, Cmd(CONN_CMD::INPROC), "error", "unknown request " + head);
    }
    if (!sent) return;
  }
}

bool SampleGameServer::SendFrame(int fd, std::uint16_t cmd, const std::string& head,
                                 const std::string& body) {
  const std::size_t body_length = NetBizMsg::ByteSize(Bytes(head), Bytes(body));
  std::vector<std::uint8_t> frame(ConnFrameHead::ByteSize + body_length, 0);
  ConnFrameHead header;
  header.cmd = cmd;
  header.bodylen = static_cast<std::int32_t>(body_length);
  header.magic = ConnFrameHead::kMagic;
  // One sequence runs across all connections: the first frame sent by the server gets 1, whichever
  // client it goes to.
  header.seqid = ++m_seqid;
  header.Pack(frame);
  NetBizMsg::Pack(frame, ConnFrameHead::ByteSize, Bytes(head), Bytes(body));
  std::size_t sent = 0;
  while (sent < frame.size()) {
    // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
    // process.
    const ssize_t w = send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    sent += static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace ferrule
