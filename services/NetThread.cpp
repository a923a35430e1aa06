#include "services/NetThread.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "services/ConnConfig.h"
#include "services/ConnFrameHead.h"
#include "services/NetBizMsg.h"
#include "services/NetTexts.h"

using engine::Log;
using engine::net::SocketErrorName;
using engine::net::TcpSocket;

namespace {

std::string ThreadId() { return std::to_string(static_cast<long>(gettid())); }

void LogEnd(std::string_view prefix, long ret, const std::string& id, int error) {
  Log::Info(std::string(prefix) + std::to_string(ret) + std::string(kTextEndError) + id +
            SocketErrorName(error));
}

}  // namespace

NetThread::NetThread(std::shared_ptr<TcpSocket> socket, std::int32_t seqId,
                     std::size_t recvByteBudget)
    : m_socket(std::move(socket)),
      m_seqId(seqId),
      m_sendQ(kSendRingSlots),
      m_recvQ(kRecvRingSlots),
      m_recvByteBudget(recvByteBudget) {
  m_sendThread = std::thread([this] { SendLoop(); });
  m_recvThread = std::thread([this] { RecvLoop(); });
}

NetThread::~NetThread() {
  Stop();
  if (m_sendThread.joinable() || m_recvThread.joinable()) {
    m_socket->Shutdown();
    Join();
  }
}

void NetThread::Stop() {
  m_continueSending.store(false, std::memory_order_release);
  m_continueRecving.store(false, std::memory_order_release);
  WakeSender();
}

bool NetThread::Send(SendMsg&& msg) {
  if (!m_sendQ.Push(std::move(msg))) return false;
  WakeSender();
  return true;
}

std::optional<RecvMsg> NetThread::Recv() {
  std::optional<RecvMsg> frame = m_recvQ.Pop();
  if (frame) m_recvBytes.fetch_sub(frame->msg.size(), std::memory_order_acq_rel);
  return frame;
}

void NetThread::WakeSender() {
  {
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wakePending = true;
  }
  m_wake.notify_one();
}

void NetThread::Join() {
  if (m_sendThread.joinable()) m_sendThread.join();
  if (m_recvThread.joinable()) m_recvThread.join();
}

std::int32_t NetThread::NextSeqId(std::int32_t seqId) {
  // 0x7FFFFFFF is never sent: the number after 0x7FFFFFFE is 0.
  return seqId >= 0x7FFFFFFE ? 0 : seqId + 1;
}

long NetThread::RecvExact(TcpSocket& socket, std::uint8_t* buffer, std::size_t expectedSize,
                          int& error) {
  error = 0;
  std::size_t offset = 0;
  while (offset < expectedSize) {
    const long n = socket.Recv(buffer + offset, expectedSize - offset, &error);
    if (n < 1) return n;
    offset += static_cast<std::size_t>(n);
  }
  return static_cast<long>(offset);
}

// -- Send thread ---------------------------------------------------------------------

std::optional<SendMsg> NetThread::SpinForMessage() {
  // Right after a send the next message often follows within a round trip (a request and
  // its follow-up, lock-step traffic): a short watch of the ring answers it without the
  // cost of waking a sleeping thread.
  const auto until = std::chrono::steady_clock::now() + kSendSpin;
  do {
    std::this_thread::yield();
    if (std::optional<SendMsg> msg = m_sendQ.Pop()) return msg;
  } while (std::chrono::steady_clock::now() < until &&
           m_continueSending.load(std::memory_order_acquire));
  return std::nullopt;
}

void NetThread::SendLoop() {
  const std::string id = ThreadId();
  Log::Info(std::string(kTextStartSendThread) + id);
  long ret = 0;
  int error = ENODATA;  // the no-data code, when no send was made
  try {
    std::vector<std::uint8_t> buffer(kInitialSendBuffer, 0);
    m_sendBufferSize.store(buffer.size(), std::memory_order_release);
    ConnFrameHead header;
    bool sent = false;  // the last pass sent a frame: watch for the next one before sleeping
    while (m_continueSending.load(std::memory_order_acquire)) {
      std::optional<SendMsg> msg = m_sendQ.Pop();
      if (!msg && sent) msg = SpinForMessage();
      sent = false;
      if (!msg) {
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        m_wake.wait_for(lock, kSendPollInterval, [this] { return m_wakePending; });
        m_wakePending = false;
        continue;
      }
      m_seqId = NextSeqId(m_seqId);
      header.seqid = m_seqId;
      header.cmd = static_cast<std::uint16_t>(msg->cmd);
      header.magic = ConnFrameHead::kMagic;
      header.reserved = 0;
      header.bodylen = static_cast<std::int32_t>(NetBizMsg::ByteSize(msg->head, msg->body));
      const std::size_t frame_length = ConnFrameHead::ByteSize + header.bodylen;
      if (frame_length > buffer.size()) {
        // A fresh zero-filled buffer keeps bytes 16-19 zero; it never shrinks.
        buffer = std::vector<std::uint8_t>(frame_length, 0);
        m_sendBufferSize.store(buffer.size(), std::memory_order_release);
      }
      header.Pack(buffer);
      NetBizMsg::Pack(buffer, ConnFrameHead::ByteSize, msg->head, msg->body);
      ret = m_socket->SendAll(buffer.data(), frame_length, &error);
      if (ret < 1) break;
      sent = true;
    }
  } catch (const std::exception& e) {  // nothing escapes the thread (bad_alloc)
    Log::Error(std::string("send thread: ") + e.what());
    ret = -1;
  }
  m_sendEnded.store(true, std::memory_order_release);
  LogEnd(kTextEndSendThread, ret, id, error);
}

// -- Receive thread ------------------------------------------------------------------

bool NetThread::WaitForBudget(std::size_t length, bool& told) {
  for (;;) {
    const std::size_t waiting = m_recvBytes.load(std::memory_order_acquire);
    if (waiting == 0 || waiting + length <= m_recvByteBudget) return true;
    if (!m_continueRecving.load(std::memory_order_acquire)) return false;
    if (!told) {
      Log::Warning(kTextRecvRingFull);
      told = true;
    }
    std::this_thread::sleep_for(kRecvRingFullPoll);
  }
}

// Frames are read through a buffer of kRecvBufferBytes: one read usually brings several
// small frames (or a header with its body), instead of two reads a frame. A body larger than
// what is buffered is read straight into its own array.
class NetThread::FrameReader {
 public:
  explicit FrameReader(TcpSocket& socket) : m_socket(socket), m_buffer(kRecvBufferBytes) {}

  // As RecvExact: expectedSize, or the failing read's result (error gets its errno value).
  long Read(std::uint8_t* out, std::size_t expectedSize, int& error) {
    error = 0;
    std::size_t got = 0;
    while (got < expectedSize) {
      if (m_begin == m_end) {
        const std::size_t missing = expectedSize - got;
        if (missing >= m_buffer.size()) {
          const long n = m_socket.Recv(out + got, missing, &error);
          if (n < 1) return n;
          got += static_cast<std::size_t>(n);
          continue;
        }
        const long n = m_socket.Recv(m_buffer.data(), m_buffer.size(), &error);
        if (n < 1) return n;
        m_begin = 0;
        m_end = static_cast<std::size_t>(n);
      }
      const std::size_t take = std::min(m_end - m_begin, expectedSize - got);
      std::memcpy(out + got, m_buffer.data() + m_begin, take);
      m_begin += take;
      got += take;
    }
    return static_cast<long>(got);
  }

 private:
  TcpSocket& m_socket;
  std::vector<std::uint8_t> m_buffer;
  std::size_t m_begin = 0;
  std::size_t m_end = 0;
};

void NetThread::RecvLoop() {
  const std::string id = ThreadId();
  Log::Info(std::string(kTextStartRecvThread) + id);
  long ret = 0;
  int error = ENODATA;
  bool told_full = false;
  try {
    FrameReader reader(*m_socket);
    std::uint8_t head_bytes[ConnFrameHead::ByteSize];
    ConnFrameHead header;
    while (m_continueRecving.load(std::memory_order_acquire)) {
      ret = reader.Read(head_bytes, sizeof head_bytes, error);
      if (ret < 1) break;
      header.Unpack(head_bytes);
      if (header.bodylen < 1) break;  // the server's way of ending the connection
      if (header.bodylen > kMaxFrameBody) {
        Log::Error(std::string(kTextFrameBodyTooLarge) + std::to_string(header.bodylen) +
                   " bytes");
        break;
      }
      const auto length = static_cast<std::size_t>(header.bodylen);
      if (!WaitForBudget(length, told_full)) break;
      std::vector<std::uint8_t> body(length);
      ret = reader.Read(body.data(), body.size(), error);
      if (ret < 1) break;
      RecvMsg msg(header.cmd, std::move(body));
      m_recvBytes.fetch_add(length, std::memory_order_acq_rel);
      // Back-pressure: a full ring makes this thread wait, and TCP flow control then slows
      // the server, instead of losing the frame.
      bool pushed = m_recvQ.Push(std::move(msg));
      while (!pushed && m_continueRecving.load(std::memory_order_acquire)) {
        if (!told_full) {
          Log::Warning(kTextRecvRingFull);
          told_full = true;
        }
        std::this_thread::sleep_for(kRecvRingFullPoll);
        pushed = m_recvQ.Push(std::move(msg));
      }
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("receive thread: ") + e.what());
    ret = -1;
  }
  m_isConnected.store(false, std::memory_order_release);
  LogEnd(kTextEndRecvThread, ret, id, error);
}
