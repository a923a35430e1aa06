/*
 * Takes one TCP connection through its life. StartConnect resolves the host and hands a socket to
 * an AsyncConnect, whose completion, ConnectCb, builds the NetThread on the connect worker and
 * then tells the caller. SendMessage and RecvMessage work through that NetThread. The two threads
 * meet in the atomics m_socket and m_netThread. Disconnect keeps the NetThread for its unread
 * frames; the next StartConnect or the destructor deletes it.
 */
#include "services/NetMgr.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetConfig.h"
#include "services/ConnConfig.h"
#include "services/NetBizMsg.h"
#include "services/NetTexts.h"

using engine::Log;
using engine::net::AsyncConnect;
using engine::net::NetAddress;
using engine::net::TcpSocket;

NetMgr::NetMgr() : m_connectTimeout(engine::net::kConnectTimeout) {}

NetMgr::~NetMgr() {
  Disconnect();
  // Must follow Disconnect, which has joined the NetThread's threads by then.
  delete m_netThread.exchange(nullptr, std::memory_order_acq_rel);
}

std::string NetMgr::hostName2ip(const std::string& hostname) {
  if (auto literal = NetAddress::ParseLiteral(hostname)) return literal->ToString();
  std::vector<NetAddress> answer = NetAddress::Resolve(hostname);
  if (answer.empty()) throw std::runtime_error(std::string(kTextIpAddressError));
  return answer.front().ToString();
}

std::int32_t NetMgr::StartConnect(const std::string& url, std::int32_t port, ConnectCallback cb) {
  // Tested before Disconnect, so a bad port leaves an open connection as it was.
  if (port < 1 || port > 65535)
    throw std::invalid_argument(std::string(kTextPortOutOfRange) + std::to_string(port));
  // This object carries one connection at a time: close and forget the previous one.
  Disconnect();
  // Frames still unread go with the old NetThread, so RecvMessage cannot mix them with those of
  // the new connection.
  delete m_netThread.exchange(nullptr, std::memory_order_acq_rel);
  m_closed = false;

  m_usrConnectCb = std::move(cb);
  const std::string ip = hostName2ip(url);
  std::vector<NetAddress> addresses = NetAddress::Resolve(ip);
  if (addresses.empty()) {
    Log::Error(kTextFailToGetAddress);
    return -1;
  }
  const NetAddress endpoint = addresses.front().WithPort(static_cast<std::uint16_t>(port));
  std::string error;
  std::shared_ptr<TcpSocket> socket = TcpSocket::Create(endpoint.family(), &error);
  if (!socket) {
    Log::Error("fail to create socket: " + error);
    return -1;
  }
  m_socketOwner = socket;
  // Has to be set before the connect starts: ConnectCb compares against it and would otherwise
  // take its own connect for a closed one.
  m_socket.store(socket.get(), std::memory_order_release);
  // The completion uses a bare this. That holds because Disconnect, which the destructor runs too,
  // joins the connect worker first.
  m_connect = std::make_unique<AsyncConnect>(
      socket, endpoint, m_connectTimeout, [this, socket](int e) { ConnectCb(socket, e); });
  return 0;
}

void NetMgr::ConnectCb(const std::shared_ptr<TcpSocket>& socket, int error) {
  // A connect of a connection closed meanwhile reports nothing.
  if (m_socket.load(std::memory_order_acquire) != socket.get()) return;
  const bool connected = error == 0 && socket->IsConnected();
  if (connected) {
    // Published fully built; a Disconnect that raced past the test above finds it after
    // joining this thread, and stops and joins it at once.
    m_netThread.store(new NetThread(socket, 0, m_recvByteBudget), std::memory_order_release);
  } else {
    Log::Warning("connect failed: " + engine::net::SocketErrorName(error));
  }
  // Tested again because Disconnect may have cleared m_socket while the NetThread was being built.
  if (m_socket.load(std::memory_order_acquire) != socket.get()) return;
  if (m_usrConnectCb) m_usrConnectCb(connected);
}

void NetMgr::Disconnect() {
  // Null before the first connect and after a close, which makes repeated calls harmless.
  if (!m_socketOwner) return;
  m_closed = true;
  m_socket.store(nullptr, std::memory_order_release);
  if (NetThread* worker = m_netThread.load(std::memory_order_acquire)) worker->Stop();
  // Wakes the receive thread's read, a send blocked on a full socket and a pending connect.
  m_socketOwner->Shutdown();
  if (m_connect) {
    m_connect->Join();
    m_connect.reset();
  }
  // Loaded a second time because the completion may have published a NetThread after the first
  // load. With the connect worker joined, no other can appear.
  if (NetThread* worker = m_netThread.load(std::memory_order_acquire)) {
    worker->Stop();
    worker->Join();
  }
  // Closed only after the joins: the system may give a closed descriptor number to another file
  // while a thread still reads from it.
  m_socketOwner->Close();
  m_socketOwner.reset();
}

std::int32_t NetMgr::SendMessage(std::int32_t cmd, std::vector<std::uint8_t> head,
                                 std::vector<std::uint8_t> body) {
  NetThread* worker = m_netThread.load(std::memory_order_acquire);
  // Once the receive loop has ended the peer is gone: a queued message would never leave.
  if (worker == nullptr || m_closed || worker->sendLoopEnded() || !worker->isConnected()) return -1;
  if (head.size() > 255) {
    Log::Error(std::string(kTextHeadTooLong) + std::to_string(head.size()));
    return -1;
  }
  const std::size_t bodylen = NetBizMsg::ByteSize(head, body);
  // The length byte counts too, so with an empty head the body can be at most kMaxFrameBody - 1
  // bytes.
  if (bodylen > static_cast<std::size_t>(kMaxFrameBody)) {
    Log::Error(std::string(kTextFrameTooLarge) + std::to_string(bodylen) + " bytes");
    return -1;
  }
  return worker->Send(SendMsg(cmd, std::move(head), std::move(body))) ? 0 : -1;
}

std::int32_t NetMgr::RecvMessage(std::int32_t& cmd, std::vector<std::uint8_t>& msg) {
  NetThread* worker = m_netThread.load(std::memory_order_acquire);
  if (worker == nullptr) return -1;
  std::optional<RecvMsg> frame = worker->Recv();
  if (!frame) return -1;
  cmd = frame->cmd;
  msg = std::move(frame->msg);
  return 0;
}

bool NetMgr::IsConnected() const {
  NetThread* worker = m_netThread.load(std::memory_order_acquire);
  return worker != nullptr && worker->isConnected();
}
