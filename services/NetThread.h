// The worker of one game-server connection: a send thread that frames and writes queued
// messages, and a receive thread that reads whole frames into the receive ring.
//
//   auto worker = std::make_unique<NetThread>(socket);   // both threads start
//   worker->Send(SendMsg(2, head, body));                 // main thread: the only producer
//   std::optional<RecvMsg> m = worker->Recv();            // main thread: the only consumer
//   worker->Stop(); socket->Shutdown(); worker->Join();   // closing, in this order
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/net/TcpSocket.h"
#include "services/ConnConfig.h"
#include "services/RecvMsg.h"
#include "services/RingBuffer.h"
#include "services/SendMsg.h"

class NetThread {
 public:
  // Starts the send thread, then the receive thread, on a connected socket that stays its
  // owner's: the worker reads and writes it but never closes it. seqId is the last number
  // given; the first frame carries the next one (1 for a fresh connection).
  // recvByteBudget bounds the frame bytes waiting in the receive ring.
  explicit NetThread(std::shared_ptr<engine::net::TcpSocket> socket, std::int32_t seqId = 0,
                     std::size_t recvByteBudget = kRecvByteBudget);
  NetThread(const NetThread&) = delete;
  NetThread& operator=(const NetThread&) = delete;
  // Stops the loops; when its threads still run, shuts the socket down to wake them and
  // joins them.
  ~NetThread();

  // Clears both loop flags and wakes the send thread, which leaves at once (or after the
  // frame it is writing); a receive thread blocked in a read leaves once the socket is shut
  // down.
  void Stop();
  // Waits for both threads to end. Main thread only.
  void Join();

  // Queues a message and wakes the send thread; false (nothing queued) when the ring is full.
  bool Send(SendMsg&& msg);
  // The oldest received frame, or nothing; its bytes leave the receive budget.
  std::optional<RecvMsg> Recv();

  // The rings, for their counts; push and pop through Send and Recv.
  const RingBuffer<SendMsg>& sendQ() const { return m_sendQ; }
  const RingBuffer<RecvMsg>& recvQ() const { return m_recvQ; }
  // Frame body bytes now waiting in the receive ring.
  std::size_t recvBytes() const { return m_recvBytes.load(std::memory_order_acquire); }
  // True from creation until the receive loop ends.
  bool isConnected() const { return m_isConnected.load(std::memory_order_acquire); }
  // True once the send loop has ended: what is queued after it is never sent.
  bool sendLoopEnded() const { return m_sendEnded.load(std::memory_order_acquire); }
  // Current length of the send thread's frame buffer (1024 at first, then the largest frame).
  std::size_t sendBufferSize() const { return m_sendBufferSize.load(std::memory_order_acquire); }

  // The number after seqId: 1, 2, ..., 0x7FFFFFFE, then 0 and on again.
  static std::int32_t NextSeqId(std::int32_t seqId);
  // Reads exactly expectedSize bytes: returns expectedSize, or the failing read's result
  // (0 at the end of the stream, -1 on an error) at once; error gets that read's errno
  // value. Asking for 0 bytes returns 0.
  static long RecvExact(engine::net::TcpSocket& socket, std::uint8_t* buffer,
                        std::size_t expectedSize, int& error);

 private:
  void SendLoop();
  void RecvLoop();
  void WakeSender();
  // Watches the send ring for kSendSpin before the thread goes to sleep.
  std::optional<SendMsg> SpinForMessage();
  class FrameReader;
  // Waits (as for a full ring) until a body of length bytes fits the receive budget; false
  // when the loop is stopped meanwhile.
  bool WaitForBudget(std::size_t length, bool& told);

  std::shared_ptr<engine::net::TcpSocket> m_socket;
  std::int32_t m_seqId;  // send thread only, once started
  std::atomic<bool> m_continueSending{true};
  std::atomic<bool> m_continueRecving{true};
  std::atomic<bool> m_isConnected{true};
  std::atomic<bool> m_sendEnded{false};
  std::atomic<std::size_t> m_sendBufferSize{0};
  RingBuffer<SendMsg> m_sendQ;
  RingBuffer<RecvMsg> m_recvQ;
  const std::size_t m_recvByteBudget;
  std::atomic<std::size_t> m_recvBytes{0};
  // The send thread's wake-up: set under the mutex after a push, so none is lost between
  // the thread's empty look at the ring and its wait.
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;
  bool m_wakePending = false;
  std::thread m_sendThread;
  std::thread m_recvThread;
};
