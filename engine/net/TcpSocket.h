// A TCP stream socket: non-blocking connect with a time-out, whole-buffer blocking sends,
// reads, and a shutdown that wakes every thread blocked on it.
//
//   std::string error;
//   auto socket = engine::net::TcpSocket::Create(AF_INET, &error);
//   int rc = socket->Connect(endpoint, std::chrono::seconds(15));   // 0, or an errno value
//   socket->SendAll(frame.data(), frame.size(), &err);                // frame.size(), or -1
//   long n = socket->Recv(buffer, sizeof buffer, &err);               // >0, 0 at end, -1
//   socket->Shutdown();    // from any thread: blocked reads, sends and connects return
//   socket->Close();       // once no other thread uses it
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/NetAddress.h"

namespace engine::net {

class TcpSocket {
 public:
  // A new stream socket with the TCP protocol of family AF_INET or AF_INET6; null with the
  // reason in error when the platform refuses one.
  static std::shared_ptr<TcpSocket> Create(int family, std::string* error = nullptr);
  // Takes over a connected descriptor (an accepted connection).
  static std::shared_ptr<TcpSocket> Adopt(int fd);

  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;
  ~TcpSocket();

  int family() const { return m_family; }
  // The descriptor, -1 once closed.
  int fd() const { return m_fd; }

  // Connects to endpoint without blocking past timeout: 0 when connected, otherwise the
  // errno value of the failure (ECONNREFUSED, ETIMEDOUT, ECANCELED when Shutdown came
  // first, ...). The socket is left in blocking mode for the sends and reads after it.
  int Connect(const NetAddress& endpoint, std::chrono::milliseconds timeout);
  // True when the socket has a peer.
  bool IsConnected() const;
  std::optional<NetAddress> LocalAddress() const;
  // Small writes go out at once instead of being gathered (Nagle's algorithm off).
  void SetNoDelay(bool on);

  // Sends all length bytes with blocking writes, looping on partial writes and retrying on
  // EINTR; a closed peer never raises SIGPIPE. Returns length (0 for nothing to send), or
  // -1 with the errno value in *error. *error is 0 after a success.
  long SendAll(const void* data, std::size_t length, int* error);
  // One blocking read, retried on EINTR: the byte count, 0 when the peer closed the stream,
  // or -1 with the errno value in *error (0 unless -1).
  long Recv(void* data, std::size_t length, int* error);

  // Shuts both directions down and wakes a pending Connect. Safe to call from any thread
  // while others are blocked in the socket, and more than once.
  void Shutdown();
  // Releases the descriptor. The caller makes sure no other thread uses the socket any
  // more (joins them first); idempotent.
  void Close();

 private:
  TcpSocket(int fd, int family);

  int m_fd = -1;
  int m_wake_fd = -1;  // an eventfd that Shutdown signals, for a Connect waiting in poll
  int m_family = 0;
  std::atomic<bool> m_shut_down{false};
};

// The errno value's symbolic name ("ECONNRESET"), "Success" for 0, the number otherwise.
std::string SocketErrorName(int error);

}  // namespace engine::net
