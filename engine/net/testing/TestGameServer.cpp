/*
 * Runs a small TCP peer for tests. The constructor binds a free port and starts an accept thread,
 * which appends a Client for each connection and, except in kNoRead, gives it a reader thread.
 * Readers record or echo bytes and set closed when their stream ends. The test's thread sees that
 * state through getters that take m_mutex, and the waiting methods poll those getters. An index is
 * a position in m_clients, which only grows until the destructor empties it, so an index stays
 * good for the server's life.
 */
#include "engine/net/testing/TestGameServer.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/NetAddress.h"
#include "engine/net/testing/WaitUntil.h"

namespace engine::net::testing {

struct TestGameServer::Client {
  int fd = -1;
  std::string received;  // under m_mutex
  // Atomic because ReadLoop sets it without taking m_mutex.
  std::atomic<bool> closed{false};
  std::thread reader;
};

TestGameServer::TestGameServer(const std::string& host, Mode mode) : m_mode(mode) {
  auto address = NetAddress::ParseLiteral(host);
  if (!address) throw std::invalid_argument("test game server: not an address: " + host);
  m_listen_fd = socket(address->family(), SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (m_listen_fd < 0) throw std::runtime_error("test game server: socket failed");
  const int one = 1;
  setsockopt(m_listen_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one.
  const NetAddress bind_to = address->WithPort(0);
  if (bind(m_listen_fd, bind_to.data(), bind_to.length()) != 0 ||
      listen(m_listen_fd, 16) != 0) {
    // Taken before close, which may overwrite errno.
    const std::string reason = std::strerror(errno);
    close(m_listen_fd);
    throw std::runtime_error("test game server: cannot listen on " + host + ": " + reason);
  }
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  getsockname(m_listen_fd, reinterpret_cast<sockaddr*>(&storage), &length);
  m_port = NetAddress::FromSockaddr(reinterpret_cast<sockaddr*>(&storage), length)->port();
  // Started last, so a throw above leaves no thread to join.
  m_accept_thread = std::thread([this] { AcceptLoop(); });
}

TestGameServer::~TestGameServer() {
  // Shutting the listener down makes the blocked accept return.
  shutdown(m_listen_fd, SHUT_RDWR);
  // After this join no client can be added, and the listener's descriptor is no longer in use when
  // it is closed.
  m_accept_thread.join();
  close(m_listen_fd);
  std::vector<std::unique_ptr<Client>> clients;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taken out under the lock but joined outside it: a recording reader needs m_mutex to finish
    // its append, so joining with it held could deadlock.
    clients.swap(m_clients);
  }
  for (auto& client : clients) shutdown(client->fd, SHUT_RDWR);
  for (auto& client : clients) {
    // Clients of a kNoRead server have no thread to join.
    if (client->reader.joinable()) client->reader.join();
    close(client->fd);
  }
}

void TestGameServer::AcceptLoop() {
  for (;;) {
    const int fd = accept4(m_listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // the listener was shut down
    }
    auto client = std::make_unique<Client>();
    client->fd = fd;
    Client* raw = client.get();
    // Held until the client is listed, so the getters never meet a half-built entry. The raw
    // pointer survives the move below, since the Client itself stays where it is.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mode != Mode::kNoRead) raw->reader = std::thread([this, raw] { ReadLoop(raw); });
    m_clients.push_back(std::move(client));
  }
}

// Ends on end of stream, on an error or on a failed echo. It leaves the descriptor open for the
// destructor, so Send and CloseClient cannot reach a reused number.
void TestGameServer::ReadLoop(Client* client) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = recv(client->fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (m_mode == Mode::kEcho) {
      ssize_t sent = 0;
      while (sent < n) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error return instead of a SIGPIPE.
        const ssize_t w = send(client->fd, buffer + sent, n - sent, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        sent += w;
      }
      if (sent < n) break;
    } else {
      std::lock_guard<std::mutex> lock(m_mutex);
      client->received.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Also reached after CloseClient or an error. In kNoRead nothing sets it, so WaitForClientClosed
  // runs into its time limit.
  client->closed.store(true);
}

int TestGameServer::ClientCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(m_clients.size());
}

bool TestGameServer::WaitForClients(int count) const {
  return WaitUntil([&] { return ClientCount() >= count; });
}

// Returns a copy, as the reader may append at any moment. An index not yet connected gives an
// empty string, so WaitForBytes may be called before the client arrives.
std::string TestGameServer::Received(int index) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_clients.size())) return {};
  return m_clients[index]->received;
}

bool TestGameServer::WaitForBytes(int index, std::size_t count) const {
  return WaitUntil([&] { return Received(index).size() >= count; });
}

bool TestGameServer::ClientClosed(int index) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_clients.size())) return false;
  return m_clients[index]->closed.load();
}

bool TestGameServer::WaitForClientClosed(int index) const {
  return WaitUntil([&] { return ClientClosed(index); });
}

bool TestGameServer::Send(int index, std::string_view bytes) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_clients.size())) return false;
    fd = m_clients[index]->fd;
  }
  // The lock is already released here, so a client that does not read blocks this call without
  // blocking the readers and getters.
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t w = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    sent += static_cast<std::size_t>(w);
  }
  return true;
}

void TestGameServer::CloseClient(int index) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < 0 || index >= static_cast<int>(m_clients.size())) return;
  // Wakes the blocked reader, which then sets closed; the descriptor itself is closed in the
  // destructor.
  shutdown(m_clients[index]->fd, SHUT_RDWR);
}

}  // namespace engine::net::testing
