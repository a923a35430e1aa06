/*
 * Wraps a TCP descriptor in blocking calls that another thread can interrupt. Connect makes the
 * socket non-blocking for a while, so that it can wait on both the socket and an eventfd, up to a
 * deadline. Shutdown sets a flag, shuts the socket down and signals the eventfd, which ends a
 * pending Connect with ECANCELED. The descriptors stay open until Close, which the destructor
 * calls.
 */
#include "engine/net/TcpSocket.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::net {

namespace {

bool SetBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  // Only O_NONBLOCK changes; the other status flags are kept.
  const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return wanted == flags || fcntl(fd, F_SETFL, wanted) == 0;
}

int SocketFamily(int fd) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return 0;
  return storage.ss_family;
}

}  // namespace

std::shared_ptr<TcpSocket> TcpSocket::Create(int family, std::string* error) {
  if (family != AF_INET && family != AF_INET6) {
    if (error) *error = "unsupported address family";
    return nullptr;
  }
  const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  return std::shared_ptr<TcpSocket>(new TcpSocket(fd, family));
}

// Takes ownership: the descriptor is closed with this object. The family is 0 if getsockname
// fails.
std::shared_ptr<TcpSocket> TcpSocket::Adopt(int fd) {
  if (fd < 0) return nullptr;
  return std::shared_ptr<TcpSocket>(new TcpSocket(fd, SocketFamily(fd)));
}

TcpSocket::TcpSocket(int fd, int family)
    : m_fd(fd), m_wake_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_family(family) {}

TcpSocket::~TcpSocket() { Close(); }

int TcpSocket::Connect(const NetAddress& endpoint, std::chrono::milliseconds timeout) {
  if (m_fd < 0) return EBADF;
  if (m_shut_down.load(std::memory_order_acquire)) return ECANCELED;
  if (!SetBlocking(m_fd, false)) return errno;
  int rc = connect(m_fd, endpoint.data(), endpoint.length());
  int error = rc == 0 ? 0 : errno;
  if (rc != 0 && error == EINPROGRESS) {
    // Wait for writability (connect finished) or the wake descriptor (Shutdown).
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // This value stands if the loop ends through the deadline; the other exits replace it.
    error = ETIMEDOUT;
    for (;;) {
      // The deadline is fixed before the loop, so interrupted waits do not extend it: with a
      // timeout of 15000 ms and a signal after 4000 ms, the next poll waits at most 11000 ms.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd fds[2] = {{m_fd, POLLOUT, 0}, {m_wake_fd, POLLIN, 0}};
      // If the eventfd could not be created, only the socket is watched.
      const int n = poll(fds, m_wake_fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      if (n == 0) continue;  // the deadline test above ends the wait
      // Tested before the socket's own result, so a cancel wins when both are ready. The eventfd
      // is not drained, so a Shutdown that came before poll still wakes it.
      if (m_wake_fd >= 0 && (fds[1].revents & POLLIN)) {
        error = ECANCELED;
        break;
      }
      int so_error = 0;
      socklen_t length = sizeof so_error;
      // Being writable only means that the attempt has ended; SO_ERROR tells how, with 0 for
      // connected.
      if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &so_error, &length) != 0) so_error = errno;
      error = so_error;
      break;
    }
  }
  // A shutdown during the connect makes the socket itself fail (a reset); the cause is the cancel.
  if (m_shut_down.load(std::memory_order_acquire)) error = ECANCELED;
  // SendAll and Recv need blocking mode, since they treat EAGAIN as a final error.
  SetBlocking(m_fd, true);
  return error;
}

bool TcpSocket::IsConnected() const {
  if (m_fd < 0) return false;
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  return getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}

std::optional<NetAddress> TcpSocket::LocalAddress() const {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
    return std::nullopt;
  return NetAddress::FromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
}

void TcpSocket::SetNoDelay(bool on) {
  const int value = on ? 1 : 0;
  if (m_fd >= 0) setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
}

long TcpSocket::SendAll(const void* data, std::size_t length, int* error) {
  *error = 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t sent = 0;
  while (sent < length) {
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE. The
    // kernel may take only part: if 4000 of 10000 bytes go, the next call sends 6000 from offset
    // 4000.
    const ssize_t n = send(m_fd, bytes + sent, length - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = errno;
      // Some bytes may already have been sent; the result does not say how many.
      return -1;
    }
    if (n == 0) {  // not expected from a stream socket; do not spin on it
      *error = EPIPE;
      return -1;
    }
    sent += static_cast<std::size_t>(n);
  }
  return static_cast<long>(length);
}

long TcpSocket::Recv(void* data, std::size_t length, int* error) {
  *error = 0;
  for (;;) {
    const ssize_t n = recv(m_fd, data, length, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) *error = errno;
    // For a non-zero length, 0 means the peer has finished sending; *error stays 0 then.
    return static_cast<long>(n);
  }
}

void TcpSocket::Shutdown() {
  // Set before the socket is touched, so a Connect woken by the steps below finds the flag and
  // reports the cancel, not a reset.
  m_shut_down.store(true, std::memory_order_release);
  if (m_fd >= 0) shutdown(m_fd, SHUT_RDWR);
  if (m_wake_fd >= 0) {
    // An eventfd takes writes of 8 bytes, hence the 64-bit value.
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(m_wake_fd, &one, sizeof one);
  }
}

void TcpSocket::Close() {
  if (m_fd >= 0) close(m_fd);
  if (m_wake_fd >= 0) close(m_wake_fd);
  // The -1 values make a second Close harmless, such as the destructor's after an explicit one.
  m_fd = -1;
  m_wake_fd = -1;
}

std::string SocketErrorName(int error) {
  if (error == 0) return "Success";
  // Gives the symbolic name, such as "ECONNREFUSED"; a number without one is returned as digits.
  if (const char* name = strerrorname_np(error)) return name;
  return std::to_string(error);
}

}  // namespace engine::net
