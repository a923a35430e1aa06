// One game-server connection: resolves the host, connects on a worker, then carries
// messages through the send and receive rings of its NetThread.
//
//   NetMgr mgr;
//   mgr.StartConnect("127.0.0.1", 9000, [](bool ok) { /* on the connect worker */ });  // 0
//   mgr.SendMessage(2, head, body);        // 0 queued; -1 not connected, peer gone, ring full, closed
//   std::int32_t cmd; std::vector<std::uint8_t> msg;
//   while (mgr.RecvMessage(cmd, msg) == 0) { /* msg is the frame body */ }
//   mgr.Disconnect();                      // every thread of the connection has ended
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/AsyncConnect.h"
#include "engine/net/TcpSocket.h"
#include "services/NetThread.h"

class NetMgr {
 public:
  // Called once per connect, on the connect worker, with true when connected.
  using ConnectCallback = std::function<void(bool)>;

  NetMgr();
  NetMgr(const NetMgr&) = delete;
  NetMgr& operator=(const NetMgr&) = delete;
  // Disconnects.
  ~NetMgr();

  // Starts an asynchronous connect to url (a host name or an address literal) at port and
  // returns 0; returns -1 (with an error line, cb never called) when no address or no
  // socket comes of it. Throws std::runtime_error("IP Address Error") when the host cannot
  // be resolved and std::invalid_argument for a port outside 1-65535. A connect already
  // under way on this object is closed first.
  std::int32_t StartConnect(const std::string& url, std::int32_t port, ConnectCallback cb);
  // The host's address as text: an address literal as its canonical text without a lookup,
  // otherwise the first address the system resolver answers. Blocks; throws
  // std::runtime_error("IP Address Error") on failure.
  static std::string hostName2ip(const std::string& hostname);

  // Stops the worker, shuts the socket down both ways, joins every thread of the
  // connection (connect worker included), then closes the socket. After it returns no
  // callback of this connection runs any more. Frames already received stay readable.
  void Disconnect();

  // Queues a message; only the low 16 bits of cmd are sent. 0 when queued; -1 when there
  // is no worker, the connection is closed or its send loop has ended, the ring is full,
  // or the message cannot be framed (head over 255 bytes, frame body over kMaxFrameBody).
  std::int32_t SendMessage(std::int32_t cmd, std::vector<std::uint8_t> head,
                           std::vector<std::uint8_t> body);
  // The oldest received frame: 0 with its command and frame body, -1 when there is no
  // worker or no frame waits.
  std::int32_t RecvMessage(std::int32_t& cmd, std::vector<std::uint8_t>& msg);
  // True when a worker exists and its receive loop still runs.
  bool IsConnected() const;

  // Time-out of later connects (kConnectTimeout unless set).
  void SetConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
  // Frame bytes that may wait in the receive ring of later connections (kRecvByteBudget
  // unless set).
  void SetRecvByteBudget(std::size_t bytes) { m_recvByteBudget = bytes; }
  // The socket while the connection is open (main thread), for its family and address.
  const std::shared_ptr<engine::net::TcpSocket>& socket() const { return m_socketOwner; }
  // The worker once a connect has succeeded, else null.
  NetThread* netThread() const { return m_netThread.load(std::memory_order_acquire); }

 private:
  // The connect completion, on the connect worker; socket says which connect it reports.
  void ConnectCb(const std::shared_ptr<engine::net::TcpSocket>& socket, int error);

  std::shared_ptr<engine::net::TcpSocket> m_socketOwner;  // main thread only
  // The open connection's socket as the completion sees it: cleared by Disconnect, so a
  // late completion knows its connection is gone.
  std::atomic<engine::net::TcpSocket*> m_socket{nullptr};
  ConnectCallback m_usrConnectCb;
  std::unique_ptr<engine::net::AsyncConnect> m_connect;
  // Made and published (release) by the completion; owned here, freed on the main thread.
  std::atomic<NetThread*> m_netThread{nullptr};
  bool m_closed = false;
  std::chrono::milliseconds m_connectTimeout;
  std::size_t m_recvByteBudget = kRecvByteBudget;
};
